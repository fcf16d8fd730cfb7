#!/bin/sh
# Remakes Quickshelf.ico, the Windows program's icon, from the shapes of data/quickshelf.svg (ImageMagick draws
# them; it reads no SVG here). Drawn at four times the SVG's 64 pixels, then made smaller for each size.
set -eu
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
    -fill '#2b3a55' -draw 'roundrectangle 0,0 255,255 24,24' \
    -fill '#efefef' -stroke '#8a8a8a' -strokewidth 8 -draw 'roundrectangle 56,56 255,255 12,12' \
    -stroke none -fill '#cfcfcf' -draw 'rectangle 72,72 127,95' \
    -fill '#ffffff' -stroke '#9a9a9a' -strokewidth 4 \
    -draw 'rectangle 72,112 151,143' -draw 'rectangle 152,112 231,143' \
    -draw 'rectangle 72,144 151,175' -fill '#e04040' -draw 'rectangle 152,144 231,175' -fill '#ffffff' \
    -draw 'rectangle 72,176 151,207' -draw 'rectangle 152,176 231,207' \
    -stroke '#1f4fd1' -strokewidth 6 -draw 'line 88,128 136,128' -draw 'line 168,192 216,192' \
    -define icon:auto-resize=48,32,16 Quickshelf.ico
