#!/bin/sh
# Draws the main window's skin (our own artwork): the caption and status
# bands, the caption and panel buttons, the tool-bar tiles, the title and the
# two tray icons. Writes resources/skin/*.png and *.ico; rerun after changing
# a drawing and commit the results. Needs ImageMagick, the WenQuanYi font
# and Noto Sans CJK (the tool-bar names).
set -eu
out=$(cd "$(dirname "$0")/../.." && pwd)/resources/skin
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

png() { convert "$@"; }

# Bands: a deep-blue caption band that brightens downwards, and a slate status band.
png -size 8x118 gradient:'#1565C0'-'#1E88E5' "$out/band_top.png"
png -size 8x25 gradient:'#2A3B52'-'#1E2B3D' "$out/band_bottom.png"

# Title: a lorry mark in a rounded tile and the name with its slogan.
png -size 210x52 xc:none \
  -fill '#FFFFFF' -draw 'roundrectangle 2,4 46,48 10,10' \
  -fill '#1565C0' -draw 'rectangle 9,17 30,35' -draw 'polygon 32,22 38,22 42,29 42,35 32,35' \
  -fill '#FFB300' -draw 'circle 16,38 16,42' -draw 'circle 36,38 36,42' \
  -font "$font" -fill white -pointsize 24 -annotate +54+27 '运格栈' \
  -fill '#CFE3FF' -pointsize 11 -annotate +55+45 '永久免费，让物流更简单！' "$out/title.png"

# Caption buttons 30x24: glyph in white; the hover image gets a soft plate
# (red for the hide button).
caption() {  # name glyph-draw plate-colour
  png -size 30x24 xc:none -stroke white -strokewidth 2 -fill none -draw "$2" "$tmp/$1_n.png"
  png -size 30x24 xc:none -fill "$3" -draw 'roundrectangle 1,1 28,22 4,4' \
    -stroke white -strokewidth 2 -fill none -draw "$2" "$tmp/$1_h.png"
  cp "$tmp/$1_n.png" "$out/cap_$1.png"; cp "$tmp/$1_h.png" "$out/cap_$1_hover.png"
}
caption menu 'line 9,8 21,8 line 9,12 21,12 line 9,16 21,16' '#FFFFFF40'
caption min 'line 9,13 21,13' '#FFFFFF40'
caption max 'rectangle 9,6 21,17' '#FFFFFF40'
caption hide 'line 10,6 20,17 line 20,6 10,17' '#E5484D'

# Small square buttons on the light panel (24x24).
square() {  # file text normal-fill hover-fill
  png -size 24x24 xc:none -fill "$3" -draw 'roundrectangle 0,0 23,23 5,5' \
    -font "$font" -pointsize 12 -fill white -gravity center -annotate +0+0 "$2" "$out/$1.png"
  png -size 24x24 xc:none -fill "$4" -draw 'roundrectangle 0,0 23,23 5,5' \
    -font "$font" -pointsize 12 -fill white -gravity center -annotate +0+0 "$2" "$out/$1_hover.png"
}
square font_larger 'A+' '#1E6FD0' '#0F57B0'
square font_smaller 'A-' '#1E6FD0' '#0F57B0'
square panel_open '▲' '#4B8BD8' '#1E6FD0'
square panel_close '▼' '#4B8BD8' '#1E6FD0'
square close_all '×' '#4B8BD8' '#E5484D'

# Text buttons on the light panel (56x24).
pill() {  # file text fill hover
  png -size 56x24 xc:none -fill "$3" -draw 'roundrectangle 0,0 55,23 6,6' \
    -font "$font" -pointsize 13 -fill white -gravity center -annotate +0+0 "$2" "$out/$1.png"
  png -size 56x24 xc:none -fill "$4" -draw 'roundrectangle 0,0 55,23 6,6' \
    -font "$font" -pointsize 13 -fill white -gravity center -annotate +0+0 "$2" "$out/$1_hover.png"
}
pill search '搜索' '#F08C00' '#D97706'
pill presets '预置' '#1E6FD0' '#0F57B0'

# Message buttons (28x24): an envelope, and a "more" dots plate.
png -size 28x24 xc:none -fill '#FFFFFF' -draw 'roundrectangle 3,4 24,19 3,3' \
  -stroke '#1565C0' -strokewidth 2 -fill none -draw 'polyline 4,6 14,13 24,6' "$out/msg.png"
png -size 28x24 xc:none -fill '#FFE08A' -draw 'roundrectangle 3,4 24,19 3,3' \
  -stroke '#1565C0' -strokewidth 2 -fill none -draw 'polyline 4,6 14,13 24,6' "$out/msg_hover.png"

png -size 28x24 xc:none -fill white -draw 'circle 8,12 8,14' -draw 'circle 14,12 14,14' -draw 'circle 20,12 20,14' \
  "$out/msg_more.png"
png -size 28x24 xc:none -fill '#FFFFFF40' -draw 'roundrectangle 1,1 26,22 4,4' \
  -fill white -draw 'circle 8,12 8,14' -draw 'circle 14,12 14,14' -draw 'circle 20,12 20,14' "$out/msg_more_hover.png"

# Hot-region caption (148x24).
png -size 148x24 gradient:'#2F80ED'-'#1E6FD0' -font "$font" -pointsize 13 -fill white \
  -gravity west -annotate +10+0 '热门地区' "$out/hot_regions.png"

# Tool-bar tiles 56x56: a pictogram in white on a coloured rounded plate
# (drawn at 128x128 on a 0-127 grid and scaled to 32x32 for smooth edges)
# and the tool's name under it.
pictogram() {  # file plate-colour draw-arguments...
  name=$1 plate=$2
  shift 2
  png -size 128x128 xc:none -fill "$plate" -draw 'roundrectangle 0,0 127,127 28,28' "$@" \
    -filter Lanczos -resize 32x32 "$tmp/p_$name.png"
}
tile() {  # file label
  for state in n h; do
    if [ $state = n ]; then back='#FFFFFF00'; else back='#FFFFFF33'; fi
    png -size 56x56 xc:none -fill "$back" -draw 'roundrectangle 0,0 55,55 8,8' \
      "$tmp/p_$1.png" -geometry +12+4 -composite \
      -font "$label_font" -fill white -pointsize 11 -gravity north -annotate +0+39 "$2" "$tmp/t.png"
    if [ $state = n ]; then cp "$tmp/t.png" "$out/tool_$1.png"; else cp "$tmp/t.png" "$out/tool_$1_hover.png"; fi
  done
}
label_font=Noto-Sans-CJK-SC
W='-fill white -stroke none'

# A list of listings: three bullets and lines.
pictogram all '#2F80ED' $W -draw 'circle 30,36 30,44' -draw 'circle 30,64 30,72' -draw 'circle 30,92 30,100' \
  -draw 'roundrectangle 46,30 104,42 6,6' -draw 'roundrectangle 46,58 104,70 6,6' -draw 'roundrectangle 46,86 104,98 6,6'
# A lorry.
pictogram vehicle '#27AE60' $W -draw 'rectangle 14,34 74,84' -draw 'polygon 78,50 98,50 114,70 114,84 78,84' \
  -fill '#27AE60' -draw 'polygon 83,56 96,56 106,69 83,69' \
  -fill white -stroke '#27AE60' -strokewidth 6 -draw 'circle 36,88 36,101' -draw 'circle 94,88 94,101'
# A cargo box with its tape.
pictogram cargo '#F2994A' $W -draw 'polygon 64,16 108,36 108,88 64,110 20,88 20,36' \
  -fill '#F2994A' -draw 'polygon 64,60 108,38 108,44 64,66 20,44 20,38' -draw 'rectangle 61,62 67,110' \
  -draw 'polygon 38,26 82,48 82,60 74,56 74,52 30,30'
# A magnifier.
pictogram search '#9B51E0' -fill none -stroke white -strokewidth 13 -draw 'circle 54,54 54,84' \
  -strokewidth 18 -draw 'line 78,78 106,106'
# A pen writing a line (the three publishing tools).
for n in 1 2 3; do
  pictogram publish$n '#EB5757' $W -draw 'polygon 84,18 108,42 52,98 28,74' -draw 'polygon 24,80 46,102 18,108' \
    -fill '#EB5757' -draw 'polygon 76,26 100,50 96,54 72,30' \
    -fill white -draw 'roundrectangle 62,102 110,110 4,4'
done
# A parcel on the move.
pictogram express '#E2A400' $W -draw 'rectangle 46,34 112,94' \
  -fill '#E2A400' -draw 'rectangle 74,34 84,60' \
  -fill white -draw 'roundrectangle 10,40 38,48 4,4' -draw 'roundrectangle 18,60 38,68 4,4' -draw 'roundrectangle 10,80 38,88 4,4'
# A contract: a page with a folded corner, its lines and a signature.
pictogram contract '#2D9CDB' $W -draw 'polygon 26,14 84,14 104,34 104,114 26,114' \
  -fill '#2D9CDB' -draw 'polygon 84,14 84,34 104,34' \
  -draw 'rectangle 38,40 78,46' -draw 'rectangle 38,56 92,62' -draw 'rectangle 38,72 92,78' \
  -fill none -stroke '#2D9CDB' -strokewidth 5 -draw 'bezier 40,100 52,84 58,108 70,92' -draw 'line 70,92 92,98'
# A calculator.
pictogram calc '#219653' $W -draw 'roundrectangle 26,12 102,116 10,10' \
  -fill '#219653' -draw 'rectangle 36,22 92,46' \
  -draw 'circle 44,64 44,71' -draw 'circle 64,64 64,71' -draw 'circle 84,64 84,71' \
  -draw 'circle 44,84 44,91' -draw 'circle 64,84 64,91' -draw 'circle 84,84 84,91' \
  -draw 'circle 44,104 44,110' -draw 'circle 64,104 64,110' -draw 'circle 84,104 84,110'
# A road running into the distance.
pictogram distance '#00897B' $W -draw 'polygon 52,14 76,14 116,114 12,114' \
  -fill '#00897B' -draw 'rectangle 62,22 66,36' -draw 'rectangle 61,48 67,66' -draw 'rectangle 60,80 68,104'
# A folded map with a pin.
pictogram map '#27AE60' $W -draw 'polygon 12,28 44,16 84,30 116,18 116,100 84,112 44,98 12,110' \
  -fill '#27AE60' -draw 'polygon 42,18 46,18 46,98 42,98' -draw 'polygon 82,30 86,30 86,112 82,112' \
  -fill '#EB5757' -draw 'circle 64,52 64,66' -draw 'polygon 52,58 76,58 64,82'
# A message bubble.
pictogram sms '#BB6BD9' $W -draw 'roundrectangle 12,20 116,88 18,18' -draw 'polygon 30,84 54,84 26,110' \
  -fill '#BB6BD9' -draw 'circle 40,54 40,62' -draw 'circle 64,54 64,62' -draw 'circle 88,54 88,62'
# A shield with a check mark.
pictogram idcheck '#F2994A' $W -draw 'path "M 64,12 L 108,28 L 108,62 C 108,88 88,106 64,116 C 40,106 20,88 20,62 L 20,28 Z"' \
  -fill none -stroke '#F2994A' -strokewidth 12 -draw 'polyline 42,62 58,78 88,46'
# A newspaper.
pictogram news '#EB5757' $W -draw 'roundrectangle 14,20 114,108 6,6' \
  -fill '#EB5757' -draw 'rectangle 26,32 102,46' -draw 'rectangle 26,56 58,96' \
  -draw 'rectangle 68,56 102,62' -draw 'rectangle 68,72 102,78' -draw 'rectangle 68,88 102,94'
# An address card.
pictogram contacts '#7E57C2' $W -draw 'roundrectangle 10,26 118,102 10,10' \
  -fill '#7E57C2' -draw 'circle 42,54 42,66' -draw 'path "M 22,92 C 22,70 62,70 62,92 Z"' \
  -draw 'rectangle 72,44 106,50' -draw 'rectangle 72,60 106,66' -draw 'rectangle 72,76 98,82'
# A bar chart with a rising line (the market at a glance).
pictogram market '#5C6BC0' $W -draw 'roundrectangle 20,80 40,110 4,4' -draw 'roundrectangle 54,64 74,110 4,4' \
  -draw 'roundrectangle 88,48 108,110 4,4' -fill none -stroke white -strokewidth 7 -draw 'line 16,60 50,40' \
  -draw 'line 50,40 72,48' -draw 'line 72,48 112,20'

tile all '全部信息'
tile vehicle '车源'
tile cargo '货源'
tile search '搜索信息'
tile publish1 '发布一'
tile publish2 '发布二'
tile publish3 '发布三'
tile express '快递'
tile contract '货运合同'
tile calc '计算器'
tile distance '里程'
tile map '地图'
tile sms '短信群发'
tile idcheck '三证查验'
tile news '最新资讯'
tile contacts '通讯录'
tile market '行情'

# More (16x56 strip) and customise (56x56) buttons.
for state in n h; do
  if [ $state = n ]; then back='#FFFFFF22'; else back='#FFFFFF55'; fi
  png -size 16x56 xc:none -fill "$back" -draw 'roundrectangle 0,0 15,55 5,5' \
    -fill white -draw 'polygon 4,24 12,24 8,32' "$tmp/m.png"
  png -size 56x56 xc:none -fill "$back" -draw 'roundrectangle 0,0 55,55 8,8' \
    -stroke white -strokewidth 3 -draw 'line 28,9 28,31 line 17,20 39,20' -stroke none \
    -font "$font" -fill white -pointsize 11 -gravity north -annotate +0+40 '自定义' "$tmp/c.png"
  if [ $state = n ]; then cp "$tmp/m.png" "$out/more.png"; cp "$tmp/c.png" "$out/customise.png"
  else cp "$tmp/m.png" "$out/more_hover.png"; cp "$tmp/c.png" "$out/customise_hover.png"; fi
done

# Tray and window icons: the blue lorry tile, and a grey one while offline.
icon() {  # file plate
  convert -size 64x64 xc:none -fill "$2" -draw 'roundrectangle 2,2 61,61 14,14' \
    -fill white -draw 'rectangle 9,20 39,44' -draw 'polygon 42,27 50,27 56,36 56,44 42,44' \
    -fill "$2" -draw 'polygon 45,30 49,30 53,36 45,36' \
    -fill white -stroke "$2" -strokewidth 3 -draw 'circle 20,46 20,53' -draw 'circle 47,46 47,53' \
    "$tmp/i.png"
  convert "$tmp/i.png" -define icon:auto-resize=48,32,16 "$out/$1.ico"
}
icon app '#1565C0'
icon offline '#8A96A3'

# RGBA without time stamps, so a rerun gives the same files.
for f in "$out"/*.png; do
  convert "$f" -strip -define png:color-type=6 "$f"
done
