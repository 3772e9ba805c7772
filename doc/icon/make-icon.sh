#!/usr/bin/env bash
# Makes fractions.ico, the program's icon, from its drawings: 16 pixels
# from fractions-16.svg, drawn pixel by pixel, and the larger sizes Windows
# asks for from fractions.svg. The .ico is kept in the repository, so that
# a build needs neither tool.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
# Usage: doc/icon/make-icon.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rsvg-convert -w 16 -h 16 "$here/fractions-16.svg" -o "$work/16.png"
for size in 24 32 48 64 256; do
  rsvg-convert -w "$size" -h "$size" "$here/fractions.svg" -o "$work/$size.png"
done
# The largest size stays PNG inside the .ico, as Windows Vista and later
# read it; the others are bitmaps, which every Windows reads.
icotool --create --output="$here/fractions.ico" \
  "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/64.png" \
  --raw="$work/256.png"
