#!/usr/bin/env bash
# Redraws the About picture and the program icon (ImageMagick, Liberation fonts).
set -euo pipefail
cd "$(dirname "$0")/../resources"
convert -size 376x264 gradient:'#1d3557'-'#457b9d' \
  -fill '#f1faee' -font Liberation-Serif-Bold -pointsize 44 -gravity north -annotate +0+28 'Velmora' \
  -font Liberation-Serif-Italic -pointsize 16 -annotate +0+86 'Boîte à outils du chimiste' \
  -font Liberation-Sans -pointsize 14 -annotate +0+118 'Version 1.3.0' \
  -stroke '#a8dadc' -strokewidth 2 -draw 'line 60,148 316,148' -stroke none \
  -font Liberation-Sans -pointsize 12 -fill '#f1faee' -annotate +0+160 'Conception et programmation : l’équipe Velmora' \
  -annotate +0+178 'Données : tables publiques de référence (IUPAC, BODR)' \
  about.png
convert -size 128x128 xc:none -fill '#1d3557' -draw 'roundrectangle 4,4 123,123 22,22' \
  -fill '#f1faee' -draw 'polygon 50,24 78,24 78,54 104,104 24,104 50,54' \
  -fill '#e63946' -draw 'polygon 40,78 88,78 104,104 24,104' \
  -fill '#1d3557' -font Liberation-Serif-Bold -pointsize 30 -gravity center -annotate +0+12 'V' \
  velmora.png
