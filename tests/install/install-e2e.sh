#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks it the way a desktop uses it.
#   install-e2e.sh BUILD_DIR PROBE
set -euo pipefail
build=$1
probe=$2
work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install"

# The files a desktop looks for.
id=org.norvessa.Vantorix
for f in bin/vantorix \
         share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/48x48/apps/$id.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# The handbook, and each language's handbook and manual page that the build made.
[ -f "$prefix/share/doc/vantorix/handbook/handbook.html" ] || fail "not installed: the handbook"
for made in "$build"/l10n/doc/man/*/vantorix.6; do
  [ -f "$made" ] || continue
  lang=$(basename "$(dirname "$made")")
  [ -f "$prefix/share/man/$lang/man6/vantorix.6" ] || fail "not installed: the $lang manual page"
  [ -f "$prefix/share/doc/vantorix/handbook/$lang/handbook.html" ] || fail "not installed: the $lang handbook"
done
modules=$(find "$prefix" -path '*/vantorix/vantorix-history.so' | wc -l)
[ "$modules" -eq 1 ] || fail "expected the History window's module under lib*/vantorix, found $modules"
sounds=$(find "$prefix/share/vantorix/Sounds" -name '*.wav' | wc -l)
[ "$sounds" -eq 7 ] || fail "expected 7 sounds in share/vantorix/Sounds, found $sounds"
[ ! -e "$prefix/bin/Sounds" ] || fail "sounds installed beside the program"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/as.log" 2>&1 \
  || { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
grep -q '<mediatype>application/x-vantorix-game</mediatype>' "$prefix/share/metainfo/$id.metainfo.xml" \
  || fail "metainfo does not provide the saved-game type"

# A saved game resolves to our type through the installed MIME data alone.
update-mime-database "$prefix/share/mime"
"$probe" save "$work/monday.vtx" || fail "could not write a saved game"
mkdir -p "$work/empty"
mime=$(XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$prefix/share" "$probe" mime "$work/monday.vtx")
[ "$mime" = "application/x-vantorix-game" ] || fail "a .vtx file resolves to '$mime'"

# The installed program on that saved game, in a real X server.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display < "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$display"

mkdir -p "$work/home" "$work/data" "$work/config"
# A session of its own, so a game the user has running does not take the file instead.
mkdir -m 700 "$work/run"
env -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/run" \
    QT_LOGGING_RULES="vantorix.startup.info=true" \
    "$prefix/bin/vantorix" "$work/monday.vtx" > "$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^(.+ - )?Vantorix$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended at start-up"
  sleep 0.2
done
[ -n "$window" ] || fail "no Vantorix window appeared"
grep -q "day 7 of 30 in Brooklyn" "$work/game.log" || fail "the saved game was not shown"

# It keeps running until it is closed, and registered itself for the user meanwhile.
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the program did not keep running"
grep -qxF "Exec=$prefix/bin/vantorix %f" "$work/data/applications/$id.desktop" \
  || fail "the per-user desktop entry does not name the installed program"
[ -f "$work/data/mime/packages/$id.xml" ] || fail "the per-user MIME type was not written"

xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
for _ in $(seq 1 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$game_pid" 2>/dev/null; then fail "Ctrl+Q did not close the program"; fi
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "install end to end: ok ($prefix)"
