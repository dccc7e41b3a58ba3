#!/usr/bin/env bash
# The browser edition: installs what is missing, builds the game for the browser, and either
# serves it or leaves it in a folder for a web host. Stop a server with Ctrl+C.
#   bash scripts/play-web.sh [PORT]            serves on this machine only: http://127.0.0.1:PORT/
#                                              (default 8080); plays offline once loaded
#   bash scripts/play-web.sh --lan [PORT]      serves on the local network too, for a quick try
#                                              on a phone; over plain HTTP the browser gives the
#                                              page no service worker: no offline play, no app
#   bash scripts/play-web.sh --folder DIR      builds the site into DIR and serves nothing: any
#                                              static HTTPS host serves DIR as it is
set -euo pipefail
cd "$(dirname "$0")/.."
mode=local
case "${1:-}" in
  --lan) mode=lan; shift ;;
  --folder) mode=folder; folder=${2:?"--folder needs a folder"}; shift 2 ;;
esac
bash web/install-deps.sh --no-browser
bash web/build.sh
if [ "$mode" = folder ]; then
  mkdir -p "$folder"
  cp -R build-web/site/. "$folder/"
  echo "Vantorix for a web host: $folder (serve it over HTTPS as it is)"
  exit 0
fi
host=127.0.0.1
[ "$mode" = lan ] && host=0.0.0.0
echo "Vantorix in the browser:"
exec node web/tools/serve.mjs build-web/site "${1:-8080}" "$host"
