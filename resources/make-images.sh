#!/usr/bin/env bash
# Renders the bitmap pictures from their SVG sources: the program's icon at the hicolor theme
# sizes a desktop install needs (the window icon uses them too), the tool bar icons and the drag
# picture at their own size and at twice it for high-density screens, and the opening picture
# at twice and four times its design size. The program starts from these bitmaps because
# decoding a PNG costs a fraction of drawing an SVG; the opening picture is drawn from its SVG
# only for a window larger than the biggest bitmap. The PNGs are committed, so a build never
# needs this script; run it after changing an SVG here. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || { echo "make-images.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

for size in 16 32 48 64 128 256; do
  dir="icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --output "$dir/vantorix.png" icons/vantorix.svg
done

for icon in new open save sound-on sound-off about; do
  rsvg-convert --width 24 --height 24 --output "icons/$icon.png" "icons/$icon.svg"
  rsvg-convert --width 48 --height 48 --output "icons/$icon@2x.png" "icons/$icon.svg"
done

rsvg-convert --width 20 --height 11 --output images/drag.png images/drag.svg
rsvg-convert --width 40 --height 22 --output images/drag@2x.png images/drag.svg

# Designed at 240 x 268.
rsvg-convert --width 480 --height 536 --output images/opening-480.png images/opening.svg
rsvg-convert --width 960 --height 1072 --output images/opening-960.png images/opening.svg
