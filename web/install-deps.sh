#!/usr/bin/env bash
# Installs what the browser edition needs to build, serve and test, and only what is missing:
# Debian's emscripten, the three browsers the end-to-end tests drive (chromium, firefox-esr, and
# WebKitGTK's webkit2gtk-driver with its MiniBrowser, under xvfb; no browser is downloaded), node
# and npm, then the locked npm packages of web/. Runs apt-get as root, or through sudo.
#   bash web/install-deps.sh [--no-browser]     (--no-browser: building and serving only)
set -euo pipefail
cd "$(dirname "$0")"

packages=(emscripten python3)
[ "${1:-}" = "--no-browser" ] || packages+=(chromium firefox-esr webkit2gtk-driver xvfb)
# Any node will do (Debian's, or one installed from elsewhere); npm comes with it or from Debian.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

bash ../scripts/install-packages.sh "${packages[@]}"

# The locked npm packages (the test driver); never a browser download.
if [ "${1:-}" != "--no-browser" ]; then
  if [ ! -d node_modules/playwright-core ] || [ ! -d node_modules/puppeteer-core ] || [ ! -d node_modules/axe-core ] ||
     [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  fi
fi
