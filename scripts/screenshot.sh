#!/usr/bin/env bash
# Takes a screenshot of the program (already built, in build/app/vantorix) under a virtual X
# display: a new game started from a fixed seed by the keyboard, then a few Jets.
#   bash scripts/screenshot.sh [program] [output.png] [light|dark] [SCREEN] [window|desktop|maximised]
# SCREEN is the display's size (1024x768 unless given). "window" (the default) takes the main
# window alone; "desktop" the whole screen, with the History window open beside the game;
# "maximised" the main window maximised. Needs xvfb-run, xdotool and ImageMagick's import, and
# openbox for "desktop" and "maximised" (the frames and the maximising are a window manager's);
# "dark" also needs qt6ct, whose dark colour scheme stands in for a desktop's dark theme. The
# player's own settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/vantorix}
output=${2:-docs/screenshot.png}
palette=${3:-light}
screen=${4:-1024x768}
shot=${5:-window}
seed=${VANTORIX_SEED:-12}

tools=(xvfb-run xdotool import)
[ "$shot" = window ] || tools+=(openbox)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshot.sh: build the program first ($program)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$(dirname "$output")"
theme=()
if [ "$palette" = dark ]; then
  [ -f /usr/share/qt6ct/colors/darker.conf ] || { echo "screenshot.sh: qt6ct is missing" >&2; exit 1; }
  mkdir -p "$scratch/config/qt6ct"
  printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' \
    /usr/share/qt6ct/colors/darker.conf >"$scratch/config/qt6ct/qt6ct.conf"
  theme=(QT_QPA_PLATFORMTHEME=qt6ct)
fi

env "${theme[@]}" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
  XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=xcb \
xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24" \
  bash -s "$program" "$output" "$seed" "$shot" <<'SHOT'
set -euo pipefail
program=$1 output=$2 seed=$3 shot=$4
wm=""
if [ "$shot" != window ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
"$program" --seed "$seed" &
game=$!
trap 'kill "$game" 2>/dev/null || true; [ -z "$wm" ] || kill "$wm" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Vantorix$' | head -n 1)
sleep 1
# Any box the game shows (an announcement, the last-day warning), a window captioned
# "Vantorix" other than the main window, is answered with Enter.
dismiss() {
  sleep 0.7
  while xdotool search --onlyvisible --name '^Vantorix$' 2>/dev/null | grep -vqx "$window"; do
    xdotool key --clearmodifiers Return
    sleep 0.7
  done
}
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+n    # New: the start dialog, the Bronx chosen
sleep 0.7
xdotool key --clearmodifiers Return
dismiss
case "$shot" in
  window)
    import -window "$window" "$output" ;;
  desktop|maximised)
    # A few days on, so that the History has something to show: Jet to the first destination.
    for _ in 1 2 3; do
      xdotool key --clearmodifiers alt+j
      sleep 0.7
      xdotool key --clearmodifiers Return
      dismiss
      # A police chase on the way: the player stays and is searched.
      while xdotool search --onlyvisible --name '^Police Chase$' >/dev/null 2>&1; do
        xdotool key --clearmodifiers alt+s
        dismiss
      done
    done
    if [ "$shot" = maximised ]; then
      # A double click on the title bar, half the frame's top above the window itself.
      x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
      y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
      top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
      xdotool mousemove $((x + 100)) $((y - ${top:-20} / 2)) click --repeat 2 --delay 80 1
      sleep 1.5
    else
      xdotool key --clearmodifiers alt+i
      sleep 0.5
      xdotool key --clearmodifiers i   # Info, History
      sleep 2
      xdotool mousemove 0 0
    fi
    import -window root "$output" ;;
esac
SHOT
echo "wrote $output"
