#!/bin/bash
# The options dialog of build $1 on displays of 96, 144 and 192 pixels per inch (LogPixels, in a
# prefix of the test's own): its client area is 250 x 132, 375 x 198 and 500 x 264, centred on the
# screen, and the text on the screen is larger by the same factor.
. "$(dirname "$0")/lib.sh"
b=$1
command -v convert >/dev/null || fail "ImageMagick is missing"

# A length of the stored layout at $2 pixels per inch, rounded as MulDiv rounds.
scaled() { echo $((($1 * $2 + 48) / 96)); }

# The bounding box of the white text of the label "SPEED" on the screen: "WIDTH HEIGHT". The
# label lies inside Panel1 (at 8, 8, with a two-pixel border) at 8, 10, and the speed bar
# begins at 72; the box is searched for between the label's top-left corner and the bar.
speed_text() {
    local ppi=$1 x y w h
    read -r x y w h <<<"$(probe client "Screen Saver Option")"
    local left=$((x + $(scaled 8 "$ppi") + 2 + $(scaled 8 "$ppi")))
    local top=$((y + $(scaled 8 "$ppi") + 2 + $(scaled 10 "$ppi")))
    local right=$((x + $(scaled 8 "$ppi") + 2 + $(scaled 72 "$ppi")))
    local bottom=$((top + $(scaled 14 "$ppi")))
    xwd -root -silent | convert xwd:- -crop "$((right - left))x$((bottom - top))+$left+$top" \
        +repage -fuzz 25% -fill black +opaque white -trim -format '%w %h' info:
}

screen_width=$(xwininfo -root | awk '/Width:/ { print $2 }')
rm -f "$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
declare -A text # "PPI width" and "PPI height" of the label's text
for ppi in 96 144 192; do
    set_ppi "$ppi"
    start_scr "$b" /c
    dialog=$last
    probe wait-title "Screen Saver Option" 20000 || fail "$ppi ppi: no options dialog"
    sleep 1
    read -r x y w h <<<"$(probe client "Screen Saver Option")"
    expected="$(scaled 250 "$ppi") $(scaled 132 "$ppi")"
    [ "$w $h" = "$expected" ] || fail "$ppi ppi: client area $w x $h, expected $expected"
    # Centred: the frame around the client area is as wide on the left as on the right.
    ((x >= (screen_width - w) / 2 - 10 && x <= (screen_width - w) / 2 + 10)) ||
        fail "$ppi ppi: the client area at x $x is not centred"
    read -r tw th <<<"$(speed_text "$ppi")"
    text["$ppi width"]=$tw text["$ppi height"]=$th
    echo "$ppi ppi: client area $w x $h at $x,$y; \"SPEED\" $tw x $th"
    probe close-title "Screen Saver Option" || fail "$ppi ppi: cannot close the dialog"
    expect_exit0 "$dialog" 10 "$ppi ppi: close box"
done

# Larger by ppi / 96, give or take a tenth: the font's glyphs are drawn anew at each height, and
# their hinting keeps neither their widths nor the gaps between them exactly in proportion (at 144
# "SPEED" comes out 64 pixels wide where 40 x 1.5 is 60). Text left at its stored size is half
# as large at 192.
for ppi in 144 192; do
    for side in width height; do
        want=$((text["96 $side"] * ppi / 96))
        got=${text["$ppi $side"]}
        ((got * 10 >= want * 9 - 10 && got * 10 <= want * 11 + 10)) ||
            fail "$ppi ppi: the text's $side is $got pixels, expected about $want"
    done
done
[ ! -e "$WINEPREFIX/drive_c/windows/Nivalo$b.ini" ] || fail "closing the dialog wrote a file"
echo "PASS"
