#!/bin/bash
# The real XScreenSaver daemon runs the saver as a user does: ~/.xscreensaver names it under
# programs:, the daemon is activated by xscreensaver-command. Within 3 s the program runs in the
# daemon's window, which then shows exactly the frames that the renderer draws for its size;
# -deactivate ends it within a second, and the daemon reports no crash. The daemon refuses to run
# savers as root: under root the daemon and its commands run as nobody, with a HOME of the test's
# own.
#   hosted-daemon.sh PROGRAM BUILD RENDER
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3
WIDTH=640 HEIGHT=480

# Speed 0: the penguins flap in place, and every screenshot is one of the first 24 frames.
hosted_frames screen "$RENDER" "$BUILD" ${WIDTH}x$HEIGHT 0 5 24

# The daemon's home, and what it and its savers may reach of the test's folder.
DAEMON_HOME="$GUI_TMP/daemon-home"
mkdir -p "$DAEMON_HOME"
chmod 0711 "$GUI_TMP"
cat >"$DAEMON_HOME/.xscreensaver" <<EOF
mode: one
selected: 0
lock: False
splash: False
fade: False
unfade: False
timeout: 0:30:00
programs: \\
  $PROGRAM -root --speed 0 --penguins 5 \\n\\
EOF
AS_USER=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$DAEMON_HOME"
    AS_USER=(setpriv --reuid 65534 --regid 65534 --clear-groups)
fi
# The daemon's own environment: nothing of the test's but the display.
as_user() { "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$DAEMON_HOME" DISPLAY="$DISPLAY" "$@"; }

gui_start_x $WIDTH $HEIGHT
gui_start daemon as_user xscreensaver -no-splash -verbose
daemon=$GUI_PID
gui_poll as_user xscreensaver-command -version >/dev/null 2>&1 ||
    fail "the daemon did not start: $(gui_stderr daemon)"

has_saver() { [ -n "$(hosted_savers "$daemon")" ]; }

as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "xscreensaver-command -activate failed"
GUI_POLL_SECONDS=3 gui_poll has_saver || fail "no saver within 3 s of -activate: $(gui_stderr daemon)"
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
