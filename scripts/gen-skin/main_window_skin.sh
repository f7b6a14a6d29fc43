#!/bin/sh
# Draws the main window's skin (our own artwork): the caption and status
# bands, the caption and panel buttons, the tool-bar tiles, the title and the
# two tray icons. Writes resources/skin/*.png and *.ico; rerun after changing
# a drawing and commit the results. Needs ImageMagick and the WenQuanYi font.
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

# Tool-bar tiles 56x56: a round glyph plate and the tool's name under it.
tile() {  # file glyph label plate-colour
  for state in n h; do
    if [ $state = n ]; then back='#FFFFFF00'; else back='#FFFFFF33'; fi
    png -size 56x56 xc:none -fill "$back" -draw 'roundrectangle 0,0 55,55 8,8' \
      -fill "$4" -draw 'circle 28,20 28,3' \
      -font "$font" -fill white -pointsize 17 -gravity north -annotate +0+8 "$2" \
      -pointsize 11 -annotate +0+40 "$3" "$tmp/t.png"
    if [ $state = n ]; then cp "$tmp/t.png" "$out/tool_$1.png"; else cp "$tmp/t.png" "$out/tool_$1_hover.png"; fi
  done
}
tile all '全' '全部信息' '#2F80ED'
tile vehicle '车' '车源' '#27AE60'
tile cargo '货' '货源' '#F2994A'
tile search '搜' '搜索信息' '#9B51E0'
tile publish1 '一' '发布一' '#EB5757'
tile publish2 '二' '发布二' '#EB5757'
tile publish3 '三' '发布三' '#EB5757'
tile express '递' '快递' '#F2C94C'
tile contract '约' '货运合同' '#56CCF2'
tile calc '算' '计算器' '#6FCF97'
tile distance '程' '里程' '#2D9CDB'
tile map '图' '地图' '#27AE60'
tile sms '信' '短信群发' '#BB6BD9'
tile idcheck '证' '三证查验' '#F2994A'
tile news '讯' '最新资讯' '#EB5757'
tile contacts '友' '通讯录' '#2F80ED'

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
