#!/usr/bin/env bash
# The browser edition: installs what is missing, builds the game for the browser, and serves it
# on this machine only. Open the address it prints (a phone on the same machine's browser, or a
# desktop browser's phone view); stop it with Ctrl+C.
#   bash scripts/play-web.sh [PORT]        (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bash web/install-deps.sh --no-browser
bash web/build.sh
echo "Vantorix in the browser:"
exec node web/tools/serve.mjs build-web/site "${1:-8080}"
