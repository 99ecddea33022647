#!/bin/bash
# The boxes of build $1. A copy of the program named Pingüino.scr captions them "Pingüino", its
# default title: the password box, and the error box that OK shows when the settings file cannot
# be written (here a folder takes its name). That box is modal to the program: while it is up the
# options dialog takes no input, so that clicks on its Cancel and OK neither hide it nor open a
# second box; once the box is dismissed, the dialog works again.
. "$(dirname "$0")/lib.sh"
b=$1
ini="$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
title="Screen Saver Option"
copy="$work/Pingüino.scr"
cp "$SCR_DIR/Glacimo$b.scr" "$copy"
command -v xdotool >/dev/null || fail "xdotool is missing"

"$WINE_RUN" "$copy" /a </dev/null &
x_track $!
box=$!
got=$(probe wait-box 20000) || fail "no password box"
[ "$got" = "Pingüino|Password not supported|0" ] || fail "password box: '$got'"
probe press-ok
expect_exit0 "$box" 10 "/a"

rm -rf "$ini"
mkdir "$ini"
"$WINE_RUN" "$copy" /c </dev/null &
x_track $!
dialog=$!
probe wait-title "$title" 20000 || fail "no options dialog"
read -r left top _ <<<"$(probe client "$title")"
# Clicks the dialog's button at the middle of its 60 x 24 pixels (the layout at 96 pixels per
# inch); "OK" lies at (67, 100), "Cancel" at (127, 100).
click() {
    xdotool mousemove $((left + $1 + 30)) $((top + $2 + 12)) click 1
    sleep 0.5
}
boxes_are() {
    for _ in $(seq 40); do
        [ "$(probe boxes)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

click 67 100
got=$(probe wait-box 20000) || fail "OK showed no error box"
[ "$got" = "Pingüino|Nivalo$b.ini に書き込めません|1" ] || fail "error box: '$got'"
[ "$(probe enabled "$title")" = 0 ] || fail "the dialog takes input while the box is up"
click 127 100
click 67 100
[ "$(probe boxes)" = 1 ] || fail "$(probe boxes) boxes after clicks on Cancel and OK"
probe wait-title "$title" 0 || fail "Cancel hid the dialog while the box was up"
kill -0 "$dialog" 2>/dev/null || fail "the program ended while its box was up"

probe press-ok
boxes_are 0 || fail "the box stayed after OK"
[ "$(probe enabled "$title")" = 1 ] || fail "the dialog takes no input after the box"
click 127 100
expect_exit0 "$dialog" 10 "Cancel after the box"
rmdir "$ini"
