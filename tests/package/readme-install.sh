#!/usr/bin/env bash
# Runs the README's CMake install commands (the route for distributions other than Debian)
# exactly as written, in a scratch copy of the source tree, with `sudo` standing for a staged
# install (DESTDIR), and checks the staged tree. Needs no root beyond what install-deps.sh asks.
#   bash tests/package/readme-install.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

fail() { echo "FAIL: $*" >&2; exit 1; }

# The fenced block of the "Installing" section that holds the Release configure line.
block=$(awk '/^## Installing/ { inside = 1; next } inside && /^## / { inside = 0 }
             inside && /^```/ { if (fence) { if (b ~ /CMAKE_BUILD_TYPE=Release/) { printf "%s", b; exit }
                                              b = ""; fence = 0 } else fence = 1; next }
             inside && fence { b = b $0 "\n" }' README.md)
[ -n "$block" ] || fail "no CMake install commands found in README.md's Installing section"
grep -q -- '-DVTRIX_BUILD_TESTS=OFF' <<<"$block" || fail "the README's build does not turn the tests off"
grep -q -- '-DVTRIX_BUILD_BENCH=OFF' <<<"$block" || fail "the README's build does not turn the benchmarks off"
grep -q 'cmake --install' <<<"$block" || fail "the README's commands do not install"
echo "== README commands"
echo "$block"

# Inside the worktree's build folders, so that the compiler cache serves a second run.
work=$root/build-readme
stage=$work/stage
rm -rf "$work"
mkdir -p "$work/src"
tar -C "$root" --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude='./debian' -cf - . |
  tar -C "$work/src" -xf -

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Its own shell, so that the first command that fails stops the rest.
{ echo "sudo() { DESTDIR=\"$stage\" \"\$@\"; }"; echo "$block"; } > "$work/commands.sh"
(cd "$work/src" && bash -e "$work/commands.sh") > "$work/log" 2>&1 \
  || { tail -n 60 "$work/log" >&2; fail "the README's commands failed"; }

# A player's build shows the compiler's warnings and never stops on one; ours has none to show
# (CI builds with -Werror at -O2 elsewhere, and some warnings come only with Release's -O3).
! grep -q -- '-Werror' "$work/src/build/compile_commands.json" \
  || fail "the README's build turns warnings into errors"
if grep -q 'warning:' "$work/log"; then
  grep -B2 -A6 'warning:' "$work/log" | head -n 60 >&2
  fail "the README's Release build warns"
fi

prefix=$stage/usr/local
id=org.norvessa.Vantorix
for f in bin/vantorix share/man/man6/vantorix.6 \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png share/doc/vantorix/handbook/handbook.html \
         share/doc/vantorix/handbook/de/handbook.html share/doc/vantorix/handbook/ar/handbook.html \
         share/man/de/man6/vantorix.6 share/man/ja/man6/vantorix.6; do
  [ -f "$prefix/$f" ] || fail "not staged: /usr/local/$f"
done
grep -q '^Name\[fr\]=' "$prefix/share/applications/$id.desktop" || fail "the staged desktop entry is not translated"
sounds=$(find "$prefix/share/vantorix/Sounds" -name '*.wav' | wc -l)
[ "$sounds" -eq 7 ] || fail "expected 7 sounds in share/vantorix/Sounds, found $sounds"
grep -aqF /usr/local/share/vantorix/Sounds "$prefix/bin/vantorix" \
  || fail "the program does not look for its sounds in /usr/local/share/vantorix/Sounds"
version=$(sed -n 's/^project(Vantorix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$("$prefix/bin/vantorix" --version)" = "Vantorix $version" ] || fail "the staged program's --version"
# Nothing outside the prefix.
outside=$(cd "$stage" && find . -mindepth 1 -not -path './usr' -not -path './usr/local' -not -path './usr/local/*')
[ -z "$outside" ] || fail "staged outside /usr/local: $outside"
rm -rf "$work"
echo "README install: ok"
