#!/bin/sh
# SPDX-License-Identifier: MIT
# Renders the committed PNG icons from the SVG. Run it by hand after editing the SVG; the
# build uses the committed files. ImageMagick reads SVG through rsvg-convert (librsvg2-bin).
# The box filter averages whole 16x16 blocks for the 16 px icon, whose edges and pips lie on
# that grid, so it stays sharp.
set -e
cd "$(dirname "$0")"
for size in 16 32 48 256; do
    convert -background none io.github.torvane.Torvane.svg -filter box -resize "${size}x${size}" \
        -strip "png32:torvane-$size.png"
done
