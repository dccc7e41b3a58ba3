#!/usr/bin/env bash
# The browser edition: installs what it needs (emscripten, the three browsers, node and the
# locked npm packages), builds the module and the page, shows that the native and the
# WebAssembly engine play 1,000 seeded games alike (saved games included), then runs the
# end-to-end scenarios in Chromium, Firefox and WebKit at once, and says how long each part took.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash web/install-deps.sh
bash web/build.sh

# The native engine's driver, built as the desktop game is built.
cmake -S . -B build-web-native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTRIX_WERROR=ON \
  -DVTRIX_BUILD_UI=OFF -DVTRIX_BUILD_TESTS=OFF -DVTRIX_BUILD_BENCH=OFF -DVTRIX_BUILD_WEB=ON >/dev/null
cmake --build build-web-native -j "$(nproc)" --target vtrix-trace

status=0
timed() {
  local name=$1 start=$SECONDS
  shift
  "$@" || status=1
  echo "web stage: $name took $((SECONDS - start)) s"
}
timed "identity" timeout 600 bash web/tests/identity.sh build-web-native/web/vtrix-trace build-web/web/vtrix-trace.js 1 1000
timed "end-to-end (chromium, firefox, webkit)" timeout 2400 node web/tests/e2e.mjs build-web/site build-web-native/web/vtrix-trace
echo "web stage: $SECONDS s in all"
exit $status
