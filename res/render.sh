#!/bin/sh
# Re-render every PNG in this folder from its SVG source in svg/.
#
#   sh res/render.sh          (from anywhere)
#
# Needs rsvg-convert (Debian: apt-get install librsvg2-bin). The SVGs use no
# text elements (the banner's lettering is outlined), so the output does not
# depend on the fonts installed.
set -eu
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "render.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
    exit 1
}

# render SOURCE-ID OUTPUT WIDTH HEIGHT [BACKGROUND]
render() {
    if [ $# -ge 5 ]; then
        rsvg-convert -w "$3" -h "$4" -b "$5" -o "$2" "svg/$1.svg"
    else
        rsvg-convert -w "$3" -h "$4" -o "$2" "svg/$1.svg"
    fi
    echo "$2  ${3}x$4"
}

# Window icon, three sizes of one drawing.
render 128 128.png    32 32
render 128 128-16.png 16 16
render 128 128-48.png 48 48
# Banner and About picture: opaque.
render 130 130.png   745 110 white
render 147 147.png    64 64  white
# Header sort arrows, pixel for pixel.
render 144 144.png    14 14
render 145 145.png    14 14
# Row icon.
render 146 146.png    24 24
# Button icons: normal, hover (2 px larger), disabled.
render 138 138.png    26 26     # Show History
render 139 139.png    28 28
render 153 153.png    26 26
render 137 137.png    12 12     # Browse
render 134 134.png    14 14
render 152 152.png    12 12
render 135 135.png    18 18     # Report
render 136 136.png    20 20
render 151 151.png    18 18
render 158 158.png    18 18     # Remove
render 160 160.png    20 20
render 159 159.png    18 18
render 161 161.png    20 20     # Remove All
render 163 163.png    22 22
render 162 162.png    20 20

# The desktop's icon in the hicolor theme: every size from the window icon's
# drawing, and the drawing itself.
for size in 16 24 32 48 64 128 256; do
    mkdir -p "icons/hicolor/${size}x$size/apps"
    render 128 "icons/hicolor/${size}x$size/apps/veltrane.png" "$size" "$size"
done
mkdir -p icons/hicolor/scalable/apps
cp svg/128.svg icons/hicolor/scalable/apps/veltrane.svg
