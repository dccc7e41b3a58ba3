#!/usr/bin/env bash
# Runs one of the desktop tests beside this script against the real program on a virtual X
# server with a window manager (openbox): what a player meets on a desktop, window frames,
# placement and keyboard focus included, which Qt's offscreen platform cannot show. Settings and
# data live in a scratch home, so nothing of the user's is read or written.
#   run-desktop-test.sh PROGRAM TEST.py [SCREEN [SCALE]]      (SCREEN: 1024x768, SCALE: 1)
# Exit 77 (skipped) when a tool is missing: Xvfb, openbox, xdotool, xprop, xwininfo, python3.
set -euo pipefail
program=$1 test=$2 screen=${3:-1024x768} scale=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo python3; do
  command -v "$tool" > /dev/null || skip "$tool is missing (packages xvfb, openbox, xdotool, x11-utils)"
done

scratch=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
# The real desktop platform, whatever the test run chose for the screen tests.
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale

# A display of its own: the X server picks a free number and tells it. Without -noreset the
# server resets whenever its last client leaves, and the next start would meet a reset server.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3> "$scratch/display" > "$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display < "$scratch/display" || { cat "$scratch/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
for _ in $(seq 1 100); do
  xdpyinfo > /dev/null 2>&1 && break
  sleep 0.1
done

# The window manager, with its stock configuration; ready once it names itself on the root.
openbox --sm-disable > "$scratch/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' \
  || { cat "$scratch/openbox.log"; echo "FAIL: openbox did not start"; exit 1; }

python3 "$here/$test" "$program" "$scratch/work"
