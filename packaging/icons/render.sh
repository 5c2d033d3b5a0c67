#!/bin/sh
# Renders the PNG sizes of the icon from its SVG (run by hand after changing the SVG; the PNGs
# are committed). Needs rsvg-convert (package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" com.quendal.vornix.svg -o "vornix-$size.png"
done
