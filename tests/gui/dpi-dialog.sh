#!/bin/bash
# The options dialog of the real program on a display that X programs are told is 192 pixels per
# inch (Xft.dpi in the server's resources, as desktops scaled to 200 % set it): twice as large,
# 500 x 264, centred, its text twice as tall, and still run from the keyboard.
#   dpi-dialog.sh PROGRAM BUILD
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 BUILD=$2
SETTINGS="$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"

# The height of the white text of the label "SPEED" (inside Panel1 at 8, 8 with a two-pixel
# border, at 8, 10; the speed bar begins at 72), all lengths at $1 pixels per inch.
speed_text_height() {
    local s=$(($1 / 96)) x y
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    x=$((X + 18 * s)) y=$((Y + 20 * s))
    import -window root -crop "$((54 * s))x$((14 * s))+$x+$y" +repage png:- |
        convert png:- -fuzz 25% -fill black +opaque white -trim -format '%h' info:
}

# The dialog, started now: it reads the server's resources as it connects. Sets WINDOW and DIALOG.
start_dialog() {
    gui_start dialog "$PROGRAM" /c
    DIALOG=$GUI_PID
    WINDOW=$(gui_wait_window TOKBottomDlg)
    xdotool mousemove --window "$WINDOW" 5 5
    gui_poll gui_focus_is "$WINDOW" || true
    sleep 0.3
}

gui_start_x 800 600
# Without Xft.dpi: as stored.
start_dialog
grep -q 'Geometry: 250x132' <<<"$(xdotool getwindowgeometry "$WINDOW")" || fail "at 96 ppi"
low=$(speed_text_height 96)
xdotool key Escape
gui_wait_end "$DIALOG"
[ "$GUI_CODE" = 0 ] || fail "Escape at 96: exit code $GUI_CODE"

echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb cannot load Xft.dpi"
start_dialog
geometry=$(xdotool getwindowgeometry "$WINDOW")
grep -q 'Geometry: 500x264' <<<"$geometry" || fail "client area: $geometry"
grep -q 'Position: 150,168' <<<"$geometry" || fail "not centred: $geometry"
high=$(speed_text_height 192)
# The glyphs are drawn anew at twice the height; hinting may add or take a pixel or two.
((high >= 2 * low - 2 && high <= 2 * low + 2)) ||
    fail "the text is $high pixels tall at 192, $low at 96"
xdotool key Tab Tab Right Return
gui_wait_end "$DIALOG"
[ "$GUI_CODE" = 0 ] || fail "Enter: exit code $GUI_CODE"
[ "$(sed -n 's/^Speed=//p' "$SETTINGS")" = 4 ] || fail "Speed after Enter: $(cat "$SETTINGS")"
echo "PASS: 500 x 264, text $high pixels tall at 192 and $low at 96"
