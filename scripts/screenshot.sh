#!/usr/bin/env bash
# Takes docs/screenshot.png: the program (already built, in build/app/vantorix) under a virtual
# X display, a new game started from a fixed seed by the keyboard, then one Jet.
#   bash scripts/screenshot.sh [program] [output.png] [light|dark]
# Needs xvfb-run, xdotool and ImageMagick's import; "dark" also needs qt6ct, whose dark colour
# scheme stands in for a desktop's dark theme. The player's own settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/vantorix}
output=${2:-docs/screenshot.png}
seed=${VANTORIX_SEED:-12}
palette=${3:-light}

for tool in xvfb-run xdotool import; do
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
  XDG_RUNTIME_DIR="$scratch" \
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  bash -s "$program" "$output" "$seed" <<'SHOT'
set -euo pipefail
program=$1 output=$2 seed=$3
"$program" --seed "$seed" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Vantorix$' | head -n 1)
sleep 1
# Any box the game shows (an announcement, the last-day warning) is answered with Enter.
dismiss() {
  sleep 0.7
  while [ "$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)" -gt 1 ]; do
    xdotool key --clearmodifiers Return
    sleep 0.7
  done
}
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+n    # New: the start dialog, the Bronx chosen
sleep 0.7
xdotool key --clearmodifiers Return
dismiss
import -window "$window" "$output"
SHOT
echo "wrote $output"
