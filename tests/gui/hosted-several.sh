#!/bin/bash
# Several hosted runs at once, as the XScreenSaver daemon starts one for each monitor beside the
# preview: two windows of the test's own, of two sizes, each showing the rendered frames of its
# size, and both still running and drawing after a while; SIGTERM ends each with 0.
#   hosted-several.sh PROGRAM1 PROGRAM2 RENDER PROBE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM1=$1 PROGRAM2=$2 RENDER=$3 PROBE=$4

x_frames left "$RENDER" 1 320x240 0 5 24
x_frames right "$RENDER" 2 256x200 0 5 24
gui_start_x 640 480
hosted_probe left 320x240+0+0
left=$HOSTED_WINDOW
hosted_probe right 256x200+360+0
right=$HOSTED_WINDOW
# The daemon's way for one, the preview's for the other.
gui_start one env XSCREENSAVER_WINDOW="$left" "$PROGRAM1" --root --speed 0 --penguins 5
one=$GUI_PID
gui_start two "$PROGRAM2" -root --speed 0 --penguins 5 -window-id "$right"
two=$GUI_PID
for round in 1 2; do
    hosted_matches left "$left" || fail "round $round: the left window does not show its frames"
    hosted_matches right "$right" || fail "round $round: the right window does not show its frames"
    gui_alive "$one" && gui_alive "$two" || fail "round $round: a run ended by itself"
    sleep 1
done
for pid in "$one" "$two"; do
    kill "$pid"
    gui_wait_end "$pid" 1
    [ "$GUI_CODE" = 0 ] || fail "SIGTERM: exit code $GUI_CODE"
done
[ -z "$(gui_stderr one)$(gui_stderr two)" ] ||
    fail "the runs wrote on stderr: $(gui_stderr one) $(gui_stderr two)"
echo "PASS: two hosted runs at once"
