#!/usr/bin/env bash
# Renders the web app's icons from icon.svg. The PNGs are committed, so a build never needs this;
# run it after changing the SVG. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 32 192 512; do rsvg-convert --width $size --height $size --output icon-$size.png icon.svg; done
