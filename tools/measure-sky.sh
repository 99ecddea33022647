#!/usr/bin/env bash
# Measures the sky as the saver shows it, for docs/ART.md: renders build 1's first frame without
# penguins with glacimo-render at 1920x1080, 3840x2160, 800x600 and 320x240, prints the grain of
# each (glacimo-sky-grain), and writes docs/sky/LABEL.png: 1:1 crops of one flat stretch of sky
# (a thin streak at its lower edge) at 1920x1080 and at 3840x2160, side by side; and
# docs/sky/LABEL-x12.png: the 3840x2160 crop's difference from a blur of it, in grey, twelve times
# stronger, so that what is too faint to judge at 1:1 (bands, noise, a residual pattern) shows.
#
#   tools/measure-sky.sh LABEL [BUILD_DIR]     BUILD_DIR: a configured Linux build (build/linux)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
label=${1:?usage: tools/measure-sky.sh LABEL [BUILD_DIR]}
build=${2:-$root/build/linux}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" --preset linux >/dev/null
cmake --build "$build" --target glacimo-render glacimo-sky-grain >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 1920x1080 3840x2160 800x600 320x240; do
    "$build/app/glacimo-render" --build 1 --size "$size" --penguins 0 --ticks 0 \
        --out "$work/$size" >/dev/null
    "$build/tools/glacimo-sky-grain" "$work/$size/frame-0000.bmp" | sed "s|$work/||"
done

# The crop: x 50 to 170 and y 100 to 180 of the sky's 640 x 480 drawing, at each screen's scale.
crop() { # SIZE SCALE-X SCALE-Y
    convert "$work/$1/frame-0000.bmp" -crop "$((120 * $2))x$((80 * $3))+$((50 * $2))+$((100 * $3))" \
        +repage "$work/$1.png"
}
crop 1920x1080 3 9/4
crop 3840x2160 6 9/2
mkdir -p "$root/docs/sky"
convert "$work/1920x1080.png" -size 8x1 xc:black "$work/3840x2160.png" -background black \
    -gravity north +append +repage -splice 0x18 -gravity northwest -fill white -pointsize 14 \
    -annotate +4+2 "$label: 1920x1080 (left) and 3840x2160 (right), 1:1" "$root/docs/sky/$label.png"
convert "$work/3840x2160.png" \( +clone -blur 0x20 \) -compose Mathematics \
    -define compose:args=0,-1,1,0.5 -composite -colorspace gray -level 46%,54% +repage \
    -background black -splice 0x18 -gravity northwest -fill white -pointsize 14 \
    -annotate +4+2 "$label: 3840x2160, difference from a blur, x12" "$root/docs/sky/$label-x12.png"
echo "docs/sky/$label.png docs/sky/$label-x12.png"
