#!/usr/bin/env bash
# Writes SITE/sw.js from the page's worker: it lists every other file of SITE but those fetched
# on demand (i18n/, help/), and its cache's name is taken from the contents of all of them, so
# that any changed byte makes a new version that replaces the old cache.
#   bash web/tools/stamp-sw.sh SITE
set -euo pipefail
site=$1
template="$(dirname "$0")/../page/sw.js"
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && cat $files | sha256sum | cut -c1-12)
# A language's texts (i18n/) and the handbooks (help/) are fetched when asked for, and kept then.
list=$(printf '"./%s",' $(printf '%s\n' $files | grep -v -e '^i18n/' -e '^help/'))
sed -e "s|@VERSION@|$version|" -e "s|\"@FILES@\"|\"./\",${list%,}|" "$template" > "$site/sw.js"
echo "$version"
