#!/bin/bash
# The xsecurelock locker runs the saver named by XSECURELOCK_SAVER in its window (as PROGRAM -root,
# the window in XSCREENSAVER_WINDOW in decimal): the screen shows exactly the frames that the
# renderer draws for its size, with the settings file's values. When the locker ends, the saver
# ends within a second.
#   hosted-xsecurelock.sh PROGRAM BUILD RENDER
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3
WIDTH=640 HEIGHT=480

x_frames screen "$RENDER" "$BUILD" ${WIDTH}x$HEIGHT 0 5 24
mkdir -p "$XDG_CONFIG_HOME/glacimo"
printf '[Glacimo]\nSpeed=0\nPenguins=5\n' >"$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"

gui_start_x $WIDTH $HEIGHT
gui_start locker env XSECURELOCK_SAVER="$PROGRAM" XSECURELOCK_NO_COMPOSITE=1 xsecurelock
locker=$GUI_PID

has_saver() { [ -n "$(hosted_savers "$locker")" ]; }

gui_poll has_saver || fail "xsecurelock started no saver: $(gui_stderr locker)"
saver=$(hosted_savers "$locker" | head -n 1)
window=$(tr '\0' '\n' <"/proc/$saver/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[[ "$window" =~ ^[0-9]+$ ]] || fail "XSCREENSAVER_WINDOW is not decimal: \"$window\""
hosted_matches screen root 3 5 ||
    fail "the screen does not show the rendered frames of ${WIDTH}x$HEIGHT (window $window)"
gui_alive "$locker" || fail "xsecurelock ended: $(gui_stderr locker)"

kill "$locker"
hosted_wait_ended "$saver" 1 || fail "the saver still runs 1 s after xsecurelock ended"
echo "PASS: xsecurelock, build $BUILD"
