#!/usr/bin/env bash
# Redraws the About picture (ImageMagick, Liberation fonts) and renders the window icon
# from the icon drawing velmora.svg.
set -euo pipefail
cd "$(dirname "$0")/../resources"
# The version comes from project(VERSION ...), where it is set once.
version=$(sed -nE 's/^project\(Velmora VERSION ([0-9.]+).*/\1/p' ../CMakeLists.txt)
convert -size 376x264 gradient:'#1d3557'-'#457b9d' \
  -fill '#f1faee' -font Liberation-Serif-Bold -pointsize 44 -gravity north -annotate +0+28 'Velmora' \
  -font Liberation-Serif-Italic -pointsize 16 -annotate +0+86 'Boîte à outils du chimiste' \
  -font Liberation-Sans -pointsize 14 -annotate +0+118 "Version $version" \
  -stroke '#a8dadc' -strokewidth 2 -draw 'line 60,148 316,148' -stroke none \
  -font Liberation-Sans -pointsize 12 -fill '#f1faee' -annotate +0+160 'Conception et programmation : l’équipe Velmora' \
  -annotate +0+178 'Données : tables publiques de référence (IUPAC, BODR)' \
  about.png
# The window icon comes from the same drawing as the desktop icons (librsvg2-bin).
rsvg-convert -w 128 -h 128 velmora.svg -o velmora.png
