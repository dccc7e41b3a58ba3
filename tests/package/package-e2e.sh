#!/usr/bin/env bash
# The Debian package the way a player gets it: build it with scripts/package-deb.sh (lintian
# clean), install it into this machine with apt-get, start the installed game under Xvfb, ask
# the desktop which program opens a saved game, then purge it and look for anything it left.
# Installing into the machine needs root: CI runs this as root on a throwaway machine.
#   bash tests/package/package-e2e.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the package test installs into this machine and needs root (CI runs it as root)"
  exit 0
fi
if dpkg-query -W -f='${Status}' vantorix 2>/dev/null | grep -q "ok installed"; then
  echo "FAIL: a vantorix package is installed already; this test would replace and purge it" >&2
  exit 1
fi

work=$(mktemp -d)
installed=""
cleanup() {
  [ -n "$installed" ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantorix >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2; exit 1; }

version=$(sed -n 's/^project(Vantorix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] \
  || fail "debian/changelog's version is not the project's $version"

command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
# Build (package-deb.sh runs lintian and fails on any error or warning).
bash scripts/package-deb.sh > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; fail "package-deb.sh"; }
sed -n '/^== lintian/,$p' "$work/build.log"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=build-deb/vantorix_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"
[ -f "build-deb/vantorix-dbgsym_${version}_${arch}.deb" ] || fail "no -dbgsym package"

# Install it as a player would.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" > "$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "apt-get install"; }
installed=yes
dpkg -L vantorix | sort > "$work/files"

id=org.norvessa.Vantorix
for f in /usr/games/vantorix /usr/share/man/man6/vantorix.6.gz \
         /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/mime/packages/$id.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/icons/hicolor/48x48/apps/$id.png; do
  grep -qxF "$f" "$work/files" || fail "the package does not install $f"
done
# The handbook with the documentation, and the manual page, in English and every language.
grep -qxF /usr/share/doc/vantorix/handbook/handbook.html "$work/files" || fail "no English handbook"
for lang in $(sed 's/#.*//' po/LINGUAS); do
  grep -qxF "/usr/share/doc/vantorix/handbook/$lang/handbook.html" "$work/files" \
    || fail "the package does not install the $lang handbook"
  grep -qxF "/usr/share/man/$lang/man6/vantorix.6.gz" "$work/files" \
    || fail "the package does not install the $lang manual page"
  grep -qxF "/usr/share/locale/$lang/LC_MESSAGES/vantorix.mo" "$work/files" \
    || fail "the package does not install the $lang catalog"
done
grep -q '^Comment\[de\]=' /usr/share/applications/$id.desktop || fail "the desktop entry is not translated"
grep -q 'xml:lang="ar"' /usr/share/metainfo/$id.metainfo.xml || fail "the metainfo is not translated"
desktop-file-validate /usr/share/applications/$id.desktop || fail "desktop-file-validate"
[ "$(LANGUAGE= LC_ALL=C.UTF-8 MANPATH=/usr/share/man man -L de -w vantorix 2>/dev/null)" = /usr/share/man/de/man6/vantorix.6.gz ] \
  || fail "man -L de does not find the German manual page"
sounds=$(grep -c '^/usr/share/games/vantorix/Sounds/.*\.wav$' "$work/files" || true)
[ "$sounds" -eq 7 ] || fail "expected 7 sounds in /usr/share/games/vantorix/Sounds, found $sounds"
grep -aqF /usr/share/games/vantorix/Sounds /usr/games/vantorix \
  || fail "the program does not look for its sounds where the package puts them"
! grep -q '^/usr/bin/\|vantorix-sim' "$work/files" || fail "the package ships a developer tool or /usr/bin"
[ "$(/usr/games/vantorix --version)" = "Vantorix $version" ] || fail "--version is not '$version'"
appstreamcli validate --strict --no-net /usr/share/metainfo/$id.metainfo.xml > "$work/as.log" 2>&1 \
  || { cat "$work/as.log" >&2; fail "appstreamcli validate --strict"; }

# The triggers refreshed the system caches: a saved game's type is known, and the desktop names
# the installed entry for it (asked as a user with nothing of their own registered yet).
grep -q 'application/x-vantorix-game:\*\.vtx' /usr/share/mime/globs2 || fail "the MIME cache lacks *.vtx"
grep -q "^application/x-vantorix-game=.*$id.desktop" /usr/share/applications/mimeinfo.cache \
  || fail "the desktop cache lacks the saved-game type"
mkdir -p "$work/home"
default=$(env -i PATH="$PATH" HOME="$work/home" xdg-mime query default application/x-vantorix-game)
[ "$default" = "$id.desktop" ] || fail "xdg-mime names '$default' for a saved game"

# Nothing of the game under the player's own data folder: an installed game leaves the desktop to
# its package (asked after each start and after the purge).
nothing_of_ours() {
  local found
  found=$(find "$work/home/.local/share" \( -name "$id.desktop" -o -name "$id.xml" \) 2>/dev/null || true)
  [ -z "$found" ] || fail "$1: the game wrote under the user's data folder: $found"
}

# Waits for a visible window titled to match $1 while the game ($2) runs, and prints its id.
cat > "$work/window.sh" <<'WINDOW'
window_of() {
  local window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$2" 2>/dev/null || { echo "the program ended at start-up"; return 1; }
    sleep 0.2
  done
  kill "$2"
  echo "no window titled $1 appeared"
  return 1
}
WINDOW

# The installed program, started as the desktop entry starts it, shows its window.
cat > "$work/run.sh" <<'RUN'
set -u
. "$(dirname "$0")/window.sh"
env -u QT_QPA_PLATFORM HOME="$1" vantorix > "$2" 2>&1 &
game=$!
window=$(window_of '^(.+ - )?Vantorix$' "$game") || { echo "$window"; exit 1; }
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
for _ in $(seq 1 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$game" 2>/dev/null; then kill "$game"; echo "Ctrl+Q did not close the program"; exit 1; fi
wait "$game" || { echo "the program exited with $?"; exit 1; }
RUN
# Only the PATH a desktop session has: /usr/games is on it, the build folders are not.
why=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games xvfb-run -a -s "-screen 0 1024x768x24" \
      bash "$work/run.sh" "$work/home" "$work/game.log") || fail "installed program: $why"
nothing_of_ours "after a start of the installed game"
default=$(env -i PATH="$PATH" HOME="$work/home" xdg-mime query default application/x-vantorix-game)
[ "$default" = "$id.desktop" ] || fail "after a start, xdg-mime names '$default' for a saved game"

# Started in German (LANGUAGE alone, as a desktop session may set it beside LANG=C.UTF-8), the
# installed game speaks it: F1 opens its handbook under the German title.
cat > "$work/run-de.sh" <<'RUN'
set -u
. "$(dirname "$0")/window.sh"
env -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES HOME="$1" LANG=C.UTF-8 LANGUAGE=de vantorix > "$2" 2>&1 &
game=$!
window=$(window_of '^Vantorix$' "$game") || { echo "$window"; exit 1; }
xdotool windowfocus --sync "$window" key --clearmodifiers F1
handbook=""
for _ in $(seq 1 50); do
  handbook=$(xdotool search --onlyvisible --name '^Vantorix-Handbuch$' 2>/dev/null | head -n 1)
  [ -n "$handbook" ] && break
  sleep 0.2
done
titles=$(xdotool search --onlyvisible --name 'Vantorix' getwindowname %@ 2>/dev/null | tr '\n' '|')
kill "$game"; wait "$game" 2>/dev/null
[ -n "$handbook" ] || { echo "no window titled Vantorix-Handbuch (windows: $titles)"; exit 1; }
RUN
why=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games xvfb-run -a -s "-screen 0 1024x768x24" \
      bash "$work/run-de.sh" "$work/home" "$work/game.log") || fail "LANGUAGE=de vantorix: $why"

# An entry a build-folder run left for the user goes at the installed game's next start; the
# player's own entry stays.
mkdir -p "$work/build-run"
cp /usr/games/vantorix "$work/build-run/vantorix"
QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_DIRS=/nowhere \
    timeout -s TERM 5 "$work/build-run/vantorix" > "$work/build-run.log" 2>&1 || true
[ -f "$work/home/.local/share/applications/$id.desktop" ] || fail "a build-folder run wrote no entry"
rm -rf "$work/build-run"
why=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games xvfb-run -a -s "-screen 0 1024x768x24" \
      bash "$work/run.sh" "$work/home" "$work/game.log") || fail "installed program: $why"
nothing_of_ours "after the installed game started over a build-folder run's entry"

# Purge: nothing of the package stays, and the caches forget the type again.
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vantorix > "$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "apt-get purge"; }
installed=""
left=()
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # A folder stays when other packages share it.
  if [ -d "$path" ] && [ ! -L "$path" ] && { dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then
    continue
  fi
  left+=("$path")
done < "$work/files"
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
[ ! -e /usr/share/games/vantorix ] || fail "/usr/share/games/vantorix is still there"
! grep -q 'application/x-vantorix-game' /usr/share/mime/globs2 || fail "the MIME cache still knows *.vtx"
! grep -q "$id.desktop" /usr/share/applications/mimeinfo.cache || fail "the desktop cache still names the game"
nothing_of_ours "after the purge"
echo "package end to end: ok ($deb)"
