#!/usr/bin/env bash
# Takes docs/screenshot.png: the program (already built, in build/app/vantorix) under a virtual
# X display, a new game started from a fixed seed by the keyboard, then one Jet.
#   bash scripts/screenshot.sh [program] [output.png]
# Needs xvfb-run, xdotool and ImageMagick's import. The player's own settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/vantorix}
output=${2:-docs/screenshot.png}
seed=${VANTORIX_SEED:-12}

for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshot.sh: build the program first ($program)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$(dirname "$output")"

XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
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
