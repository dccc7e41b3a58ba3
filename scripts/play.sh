#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the program,
# e.g. a saved game's path or --seed 42.
#   bash scripts/play.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/app/vantorix ]; then
  exec build/app/vantorix "$@"
fi
exec build/tools/vantorix-demo "$@"
