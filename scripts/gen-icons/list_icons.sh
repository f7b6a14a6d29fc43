#!/bin/sh
# Draws the eight 25x25 row icons of the listing lists (our own artwork) at
# 100x100 and scales them down for smooth edges. Writes
# resources/icons/row_*.ico; rerun after changing a drawing and commit the
# results. Needs ImageMagick.
set -eu
out=$(cd "$(dirname "$0")/../.." && pwd)/resources/icons
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

canvas() { convert -size 100x100 xc:none "$@"; }

star() {  # five-pointed star polygon around (50,52)
  python3 -c '
import math
pts=[]
for i in range(10):
    r=44 if i%2==0 else 19
    a=-math.pi/2+i*math.pi/5
    pts.append("%d,%d"%(50+r*math.cos(a),53+r*math.sin(a)))
print(" ".join(pts))'
}

# 0 vehicle listing: blue tile with a white lorry
canvas -fill '#2F80ED' -draw 'roundrectangle 4,4 95,95 18,18' \
  -fill white -draw 'rectangle 14,30 60,66' -draw 'polygon 63,42 78,42 88,56 88,66 63,66' \
  -fill '#2F80ED' -draw 'polygon 67,46 76,46 82,55 67,55' \
  -fill white -stroke '#2F80ED' -strokewidth 5 -draw 'circle 30,70 30,80' -draw 'circle 74,70 74,80' \
  "$tmp/0.png"
# 1 cargo listing: orange tile with a white parcel
canvas -fill '#F2994A' -draw 'roundrectangle 4,4 95,95 18,18' \
  -fill white -draw 'polygon 50,16 84,32 84,70 50,86 16,70 16,32' \
  -fill '#F2994A' -draw 'polygon 50,48 84,32 84,36 50,52 16,36 16,32' -draw 'rectangle 48,50 52,86' \
  -draw 'polygon 30,25 64,41 64,50 58,47 58,44 24,28' \
  "$tmp/1.png"
# 2 dealt: green disc with a check mark
canvas -fill '#27AE60' -draw 'circle 50,50 50,6' \
  -fill none -stroke white -strokewidth 11 -draw 'polyline 27,52 43,68 74,34' \
  "$tmp/2.png"
# 3 open: light ring with a blue dot
canvas -fill none -stroke '#9DB7D5' -strokewidth 9 -draw 'circle 50,50 50,12' \
  -stroke none -fill '#2F80ED' -draw 'circle 50,50 50,34' \
  "$tmp/3.png"
# 4 basic level: silver star
canvas -fill '#C4CDD6' -stroke '#8895A3' -strokewidth 4 -draw "polygon $(star)" "$tmp/4.png"
# 5 higher level: gold star
canvas -fill '#F2C94C' -stroke '#D4A017' -strokewidth 4 -draw "polygon $(star)" "$tmp/5.png"
# 6 spare: violet diamond
canvas -fill '#9B51E0' -draw 'polygon 50,10 88,50 50,90 12,50' "$tmp/6.png"
# 7 none: empty
canvas "$tmp/7.png"

names="row_vehicle row_cargo row_dealt row_open row_level_basic row_level_higher row_spare row_none"
i=0
for name in $names; do
  convert "$tmp/$i.png" -filter Lanczos -resize 25x25 -define png:color-type=6 "$tmp/$name.png"
  convert "$tmp/$name.png" "$out/$name.ico"
  i=$((i + 1))
done
# A preview strip for reviewing the artwork: set PREVIEW=file.png.
if [ -n "${PREVIEW:-}" ]; then
  set --
  for name in $names; do set -- "$@" "$tmp/$name.png"; done
  convert -background white "$@" +append -scale 400% "$PREVIEW"
fi
