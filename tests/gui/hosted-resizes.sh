#!/bin/bash
# A host that resizes its window a thousand times in a row, as fast as the server takes it (each
# size around 1760x1100, whose scene takes a while to build): the saver then shows the frames of
# the last size, and SIGTERM, or the window's destruction, right after such a burst still ends it
# with 0 at once. A scene built anew for every size would keep it busy for many seconds.
#   hosted-resizes.sh PROGRAM BUILD RENDER PROBE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 PROBE=$4
BURST=1000
# Far less than a rebuild for each size takes, with room for a loaded machine.
END_SECONDS=2

x_frames first "$RENDER" "$BUILD" 320x240 0 5 24
x_frames last "$RENDER" "$BUILD" 400x300 0 5 24
gui_start_x 640 480
hosted_probe host 320x240+0+0
window=$HOSTED_WINDOW

# start_saver: a saver in the window, once it shows its first frames.
start_saver() {
    hosted_tell host resize 320 240
    gui_start saver "$PROGRAM" -root --window-id "$window" --speed 0 --penguins 5
    SAVER=$GUI_PID
    hosted_matches first "$window" 1 || fail "$1: the saver shows no frame"
}

# ends_quickly WHAT: the saver ends within END_SECONDS with exit code 0.
ends_quickly() {
    gui_wait_end "$SAVER" "$END_SECONDS"
    [ "$GUI_CODE" = 0 ] ||
        fail "$1: exit code $GUI_CODE (timeout: still running after $END_SECONDS s)"
}

# The burst, then the last size's frames; SIGTERM ends the saver.
start_saver "burst"
hosted_tell host resizes "$BURST" 400 300
hosted_matches last "$window" 3 || fail "after $BURST resizes the window shows no frame of 400x300"
kill -TERM "$SAVER"
ends_quickly "SIGTERM after the burst was shown"

# SIGTERM right after the burst, while the saver takes it in.
start_saver "SIGTERM"
hosted_tell host resizes "$BURST" 1920 1200
kill -TERM "$SAVER"
ends_quickly "SIGTERM right after $BURST resizes"

# The window destroyed right after the burst.
start_saver "destruction"
hosted_tell host resizes "$BURST" 1920 1200
hosted_tell host destroy
ends_quickly "the window destroyed right after $BURST resizes"
echo "PASS: $BURST resizes: the last size shown, and SIGTERM or the window's loss end the saver with 0"
