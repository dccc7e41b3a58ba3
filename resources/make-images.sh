#!/usr/bin/env bash
# Renders the bitmap pictures from their SVG sources: the program's icon at the hicolor theme
# sizes a desktop install needs, and the drag picture at its own size and at twice it for
# high-density screens. The PNGs are committed, so a build never needs this script; run it
# after changing icons/vantorix.svg or images/drag.svg. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || { echo "make-images.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

for size in 16 32 48 64 128 256; do
  dir="icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --output "$dir/vantorix.png" icons/vantorix.svg
done

rsvg-convert --width 20 --height 11 --output images/drag.png images/drag.svg
rsvg-convert --width 40 --height 22 --output images/drag@2x.png images/drag.svg
