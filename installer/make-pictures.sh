#!/usr/bin/env bash
# Draws the installer's side picture in the program's colours (run by hand
# when it changes; the result is committed): 164 x 314, as the first and
# last pages of the installer show it.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
convert -size 164x314 gradient:'#16407a-#2f7cc4' \
  -fill 'rgba(255,255,255,0.15)' -draw 'circle 30,280 30,230' -draw 'circle 150,40 150,5' \
  -fill '#1d5fae' -stroke white -strokewidth 2 \
  -draw 'path "M 82,60 L 120,74 L 116,110 Q 106,134 82,144 Q 58,134 48,110 L 44,74 Z"' \
  -stroke white -strokewidth 8 -fill none -draw 'polyline 64,102 78,118 106,86' \
  -stroke none -fill white -font "$font" -pointsize 15 -gravity north -annotate +0+170 'vo管理工作' \
  -annotate +0+192 '信息采集系统' BMP3:side.bmp
