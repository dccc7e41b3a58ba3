#!/usr/bin/env bash
# Runs screen_reader_game.py against the real program: a virtual X server, a D-Bus session of
# its own (where the accessibility bus starts on demand) and scratch settings and data folders,
# so nothing of the user's is read or written. Exit 77 (skipped) when the tools are missing.
#   run-screen-reader-test.sh PROGRAM                      the game in English
#   run-screen-reader-test.sh PROGRAM LANGUAGE CATALOGS    the game in LANGUAGE ("de"), its names
#       looked up in CATALOGS/LANGUAGE/LC_MESSAGES/vantorix.mo and in Qt's own catalog
set -euo pipefail
program=$1
language=${2:-}
catalogs=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb xdpyinfo dbus-run-session; do
  command -v "$tool" > /dev/null || skip "$tool is missing (packages xvfb and dbus)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the accessibility bus is missing (package at-spi2-core)"
"$python" -c "import pyatspi" 2> /dev/null || skip "the AT-SPI client library is missing (package python3-pyatspi)"
if [ -n "$language" ]; then
  [ -f "$catalogs/$language/LC_MESSAGES/vantorix.mo" ] \
    || { echo "FAIL: no catalog for '$language' in $catalogs"; exit 1; }
  for tool in lconvert qtpaths6; do
    command -v "$tool" > /dev/null || [ -x "/usr/lib/qt6/bin/$tool" ] \
      || skip "$tool is missing, which reads Qt's own catalog (package qt6-l10n-tools)"
  done
  command -v msgfmt > /dev/null || skip "msgfmt is missing (package gettext)"
fi

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# A display of its own: the X server picks a free number and tells it, so two runs at the same
# time never race for one. Without -noreset the server resets whenever its last client leaves,
# and a client connecting during the reset is refused.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display < "$scratch/display" || { cat "$scratch/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
# The server names its display a moment before every client can connect: wait until one can.
for _ in $(seq 1 100); do
  xdpyinfo > /dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo > /dev/null 2>&1 || { cat "$scratch/xvfb.log"; echo "FAIL: no client can connect to $DISPLAY"; exit 1; }

dbus-run-session -- "$python" "$here/screen_reader_game.py" "$program" "${VTRIX_A11Y_SEED:-7}" \
  ${language:+"$language" "$catalogs"}
