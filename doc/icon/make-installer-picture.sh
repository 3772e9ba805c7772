#!/usr/bin/env bash
# Makes installer-picture.bmp, the picture on the left of the installer's
# welcome and finish pages, from the program's icon (fractions.svg): the
# icon on a pale ground of its own blue, in the 164 by 314 pixels of a
# 24-bit BMP that NSIS asks for. The picture is kept in the repository,
# like the icon, so that a build needs neither tool.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
# Usage: doc/icon/make-installer-picture.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rsvg-convert -w 128 -h 128 "$here/fractions.svg" -o "$work/icon.png"
convert -size 164x314 'xc:#e3ecf6' "$work/icon.png" -gravity north \
  -geometry +0+72 -composite -type TrueColor -define bmp:format=bmp3 \
  BMP3:"$here/installer-picture.bmp"
