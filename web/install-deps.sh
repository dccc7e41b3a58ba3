#!/usr/bin/env bash
# Installs what the browser edition needs to build, serve and test, and only what is missing:
# Debian's emscripten, chromium (the end-to-end tests drive it; no browser is downloaded), node
# and npm, then the locked npm packages of web/. Runs apt-get as root, or through sudo.
#   bash web/install-deps.sh [--no-browser]     (--no-browser: building and serving only)
set -euo pipefail
cd "$(dirname "$0")"

packages=(emscripten python3)
[ "${1:-}" = "--no-browser" ] || packages+=(chromium)
# Any node will do (Debian's, or one installed from elsewhere); npm comes with it or from Debian.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node from outside Debian provides node and npm without the Debian packages.
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locked npm packages (the test driver); never a browser download.
if [ "${1:-}" != "--no-browser" ]; then
  if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  fi
fi
