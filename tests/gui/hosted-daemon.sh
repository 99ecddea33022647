#!/bin/bash
# The real XScreenSaver daemon runs the saver as a user of a fresh account does: the helper
# glacimo-xscreensaver writes ~/.xscreensaver with the daemon's own list and the entries
# "Glacimo1" and "Glacimo2" at its top, and xscreensaver-command -select picks this build's. Within
# 3 s the program runs in the daemon's window, which then shows exactly the frames that the
# renderer draws for its size and the settings file's values; -deactivate ends it within a second,
# and the daemon reports no crash. The daemon refuses to run savers as root: under root the
# daemon, its commands and the helper run as nobody, with a HOME of the test's own.
#   hosted-daemon.sh PROGRAM BUILD RENDER HELPER
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 HELPER=$4
WIDTH=640 HEIGHT=480

# Speed 0: the penguins flap in place, and every screenshot is one of the first 24 frames.
x_frames screen "$RENDER" "$BUILD" ${WIDTH}x$HEIGHT 0 5 24

# The daemon's home, and what it and its savers may reach of the test's folder.
DAEMON_HOME="$GUI_TMP/daemon-home"
mkdir -p "$DAEMON_HOME"
chmod 0711 "$GUI_TMP"
mkdir -p "$DAEMON_HOME/.config/glacimo"
printf '[Glacimo]\nSpeed=0\nPenguins=5\n' >"$DAEMON_HOME/.config/glacimo/Nivalo$BUILD.ini"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$DAEMON_HOME"
    AS_USER=(setpriv --reuid 65534 --regid 65534 --clear-groups)
fi
# The daemon's own environment: nothing of the test's but the display.
as_user() { "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$DAEMON_HOME" DISPLAY="${DISPLAY:-}" "$@"; }

as_user sh "$HELPER" >"$GUI_TMP/helper.out" 2>&1 || fail "the helper failed: $(cat "$GUI_TMP/helper.out")"
config=$DAEMON_HOME/.xscreensaver
grep -q "^  \"Glacimo$BUILD\"[[:space:]]*glacimo$BUILD --root[[:space:]]" "$config" ||
    fail "the helper wrote no entry \"Glacimo$BUILD\": $(head -n 4 "$config")"
# The build under test, whatever is installed on this machine; and no fading, which would only
# take time.
as_user sed -i "s|glacimo$BUILD --root|$PROGRAM --root|" "$config"
printf 'fade: False\nunfade: False\n' >>"$config"

gui_start_x $WIDTH $HEIGHT
gui_start daemon as_user xscreensaver -no-splash -verbose
daemon=$GUI_PID
gui_poll as_user xscreensaver-command -version >/dev/null 2>&1 ||
    fail "the daemon did not start: $(gui_stderr daemon)"

has_saver() { [ -n "$(hosted_savers "$daemon")" ]; }

as_user xscreensaver-command -select "$BUILD" >/dev/null 2>&1 || fail "xscreensaver-command -select failed"
GUI_POLL_SECONDS=3 gui_poll has_saver || fail "no saver within 3 s of -select: $(gui_stderr daemon)"
saver=$(hosted_savers "$daemon" | head -n 1)
window=$(tr '\0' '\n' <"/proc/$saver/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
[ -n "$window" ] || fail "the saver has no XSCREENSAVER_WINDOW"
hosted_matches screen root 3 5 ||
    fail "the screen does not show the rendered frames of ${WIDTH}x$HEIGHT (window $window)"

as_user xscreensaver-command -deactivate >/dev/null 2>&1 || fail "xscreensaver-command -deactivate failed"
hosted_wait_ended "$saver" 1 || fail "the saver still runs 1 s after -deactivate"
sleep 0.5
# A saver that ends when the daemon did not end it is logged so, and shown as crashed.
! gui_stderr daemon | grep -iE 'abnormally|crashed|dumped core|terminated with signal' ||
    fail "the daemon reports a crash"
gui_alive "$daemon" || fail "the daemon ended: $(gui_stderr daemon)"
echo "PASS: XScreenSaver daemon, build $BUILD"
