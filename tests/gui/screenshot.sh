#!/bin/bash
# The real program shows, pixel for pixel, what the headless renderer writes for the same screen
# size and settings. With speed 0 the penguins flap in place, so the screen runs through a cycle
# of twelve pictures, all among the renderer's first 24 frames. With PPI (the X resource Xft.dpi
# loaded into the server; 96 loads none), the scene is that of a screen smaller by the whole part
# of PPI / 96, each of its pixels a block of screen pixels, and the mouse still ends the saver on a
# move of more than 10 screen pixels. With PRESENT (a mode of gui_present in lib.sh) and
# INTERPOSER, the uploads took that way, and the program leaves no shared memory behind.
#   screenshot.sh PROGRAM BUILD RENDER WIDTH HEIGHT [PPI [PRESENT INTERPOSER]]
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 WIDTH=$4 HEIGHT=$5 PPI=${6:-96} PRESENT=${7:-}
SCALE=$((PPI / 96))
GUI_PRESENT_XVFB=() GUI_PRESENT_ENV=()
[ -z "$PRESENT" ] || gui_present "$PRESENT" "${8:-}"

x_frames expected "$RENDER" "$BUILD" "${WIDTH}x$HEIGHT" 0 5 24 "$SCALE"

mkdir -p "$XDG_CONFIG_HOME/glacimo"
printf '[Glacimo]\nSpeed=0\nPenguins=5\n' >"$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"

gui_start_x "$WIDTH" "$HEIGHT" "${GUI_PRESENT_XVFB[@]}"
[ "$PPI" = 96 ] || echo "Xft.dpi: $PPI" | xrdb -merge || fail "xrdb cannot load Xft.dpi"
xdotool mousemove 5 5
gui_start saver env "${GUI_PRESENT_ENV[@]}" "$PROGRAM" /s
SAVER=$GUI_PID
gui_wait_window TForm1 >/dev/null

x_matches expected 3 5 || fail "only $X_MATCHED of the screenshots equal a rendered frame"
gui_alive "$SAVER" || fail "the saver ended early: $(gui_stderr saver)"
if [ "$PPI" != 96 ]; then
    xdotool mousemove 15 15
    sleep 0.5
    gui_alive "$SAVER" || fail "the saver ended on a move of 10 screen pixels"
    xdotool mousemove 16 5
    gui_wait_end "$SAVER"
    [ "$GUI_CODE" = 0 ] || fail "move of 11 screen pixels: exit code $GUI_CODE"
else
    xdotool key --window "$(gui_window TForm1)" space 2>/dev/null
    gui_wait_end "$SAVER"
    [ "$GUI_CODE" = 0 ] || fail "exit code $GUI_CODE"
fi
[ -z "$PRESENT" ] || gui_present_check saver "$SAVER"
echo "PASS: $X_MATCHED screenshots equal rendered frames at scale $SCALE${PRESENT:+, $PRESENT}"
