#!/usr/bin/env bash
# Writes SITE/sw.js from the page's worker: it lists every other file of SITE, and its cache's
# name is taken from their contents, so that any changed byte makes a new version that
# replaces the old cache.
#   bash web/tools/stamp-sw.sh SITE
set -euo pipefail
site=$1
template="$(dirname "$0")/../page/sw.js"
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && cat $files | sha256sum | cut -c1-12)
list=$(printf '"./%s",' $files)
sed -e "s|@VERSION@|$version|" -e "s|\"@FILES@\"|\"./\",${list%,}|" "$template" > "$site/sw.js"
echo "$version"
