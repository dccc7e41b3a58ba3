#!/usr/bin/env bash
# Builds the browser edition into build-web/site/: the engine compiled by emscripten with the
# project's own CMake (no screens, no tests), the page, its icons, and a service worker whose
# cache is named after the contents it serves, so that a new build replaces the old cache.
#   bash web/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}   # emscripten finds acorn there

# The engine's objects are compiled for speed (-O2, and with the string operations compiled in
# them: web/CMakeLists.txt); under -Os the engine ran 4-5x slower than the native one. The page's
# own binding is compiled and linked for size (-Os), which keeps the first visit under 150 KB gzip.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS="" \
  -DVTRIX_WERROR=ON -DVTRIX_BUILD_UI=OFF -DVTRIX_BUILD_TESTS=OFF -DVTRIX_BUILD_BENCH=OFF -DVTRIX_BUILD_WEB=ON >/dev/null
cmake --build build-web -j "${JOBS:-2}" --target vtrix_web vtrix-trace

site=build-web/site
rm -rf "$site"
mkdir -p "$site/icons"
cp web/page/index.html web/page/style.css web/page/*.js web/page/manifest.webmanifest resources/images/opening.svg "$site/"
rm "$site/sw.js"   # written below, from the page's worker
# The page's modules as one module (web/tools/bundle.mjs says why); a module the page loads
# only when it is first needed (import()) stays a file of its own.
joined=$(node web/tools/bundle.mjs web/page app.js "$site/app.js")
for f in $joined; do [ "$f" = app.js ] || rm "$site/$f"; done
sed -i '/<link rel="modulepreload" href="[^"]*">/{/href="app.js"/!d}' "$site/index.html"
cp build-web/web/vantorix.js build-web/web/vantorix.wasm "$site/"
cp web/icons/icon.svg web/icons/icon-192.png web/icons/icon-512.png "$site/icons/"

# Each language's texts (compiled from po/LANG.po) and each language's handbook: the page
# fetches them only when a player chooses the language or opens Help, and the worker keeps
# them from then on; they are not part of the first visit.
langs=$(sed 's/#.*//' po/LINGUAS | xargs)
mkdir -p "$site/i18n" "$site/help"
cp doc/handbook/handbook.html "$site/help/handbook.html"
for lang in $langs; do
  msgfmt --check -o "$site/i18n/$lang.mo" "po/$lang.po"
done
rm -rf build-web/l10n && mkdir -p build-web/l10n
po4a -q --no-update --force --keep 0 --variable "langs=$langs" --srcdir . --destdir build-web/l10n po/doc/po4a.cfg
for lang in $langs; do
  mkdir -p "$site/help/$lang"
  cp "build-web/l10n/doc/handbook/$lang/handbook.html" "$site/help/$lang/handbook.html"
done
# The page offers the languages there are files for (language.js, joined into app.js above).
grep -q '"@LINGUAS@"' "$site/app.js" || { echo "build.sh: app.js lacks the place for its list of languages" >&2; exit 1; }
sed -i "s|\"@LINGUAS@\"|\"$langs\"|" "$site/app.js"

# The tab's icon goes into the page itself. Fetched as a file, the browser asks for it after the
# page has loaded, from the old version's worker; a request that reaches that worker after the
# page has asked a new version to take over kept Chromium from switching for five minutes. It is
# the small picture, which the page decodes at once (the drawing took it longer than the engine).
icon="data:image/png;base64,$(base64 -w0 web/icons/icon-32.png)"
sed -i "s|<link rel=\"icon\" href=\"icons/icon-32.png\"|<link rel=\"icon\" href=\"$icon\"|" "$site/index.html"
grep -q 'rel="icon" href="data:' "$site/index.html"

# The worker lists every file it caches; the cache's name changes with any byte of them.
version=$(bash web/tools/stamp-sw.sh "$site")
echo "$site (version $version)"
