#!/bin/bash
# Run mode under a headless Wayland compositor, through Xwayland: the saver covers the output with
# exactly the frames that the renderer draws for its size and the settings file's values.
#   sway:   a key typed through the compositor (wtype) ends it with exit code 0; then swayidle, as
#           the README sets it up, starts it after a second without input, and a key ends it.
#   weston: it stays: weston's window manager frames a new window 32 pixels in and takes the focus
#           back from a window that takes it unasked, and neither may end the saver. Weston
#           offers no input devices here, so nothing ends it but the test.
# The compositor runs as an ordinary user (nobody under root) with an XDG_RUNTIME_DIR of its own.
#   wayland.sh sway|weston PROGRAM BUILD RENDER
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

COMPOSITOR=$1 PROGRAM=$2 BUILD=$3 RENDER=$4
WIDTH=640 HEIGHT=480

x_frames screen "$RENDER" "$BUILD" ${WIDTH}x$HEIGHT 0 5 24

# The user's folders: the compositor's runtime folder, the settings, the screenshots.
chmod 0711 "$GUI_TMP"
user_home=$GUI_TMP/wl-home
run=$user_home/run
mkdir -p "$user_home/.config/glacimo" "$user_home/shots" "$run"
chmod 0700 "$run"
printf '[Glacimo]\nSpeed=0\nPenguins=5\n' >"$user_home/.config/glacimo/Nivalo$BUILD.ini"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$user_home"
    AS_USER=(setpriv --reuid 65534 --regid 65534 --clear-groups)
fi
# "${as_user[@]}" COMMAND...: as that user, with nothing of the test's environment but these; set
# once the X display is known. The command takes the place of setpriv and env, so that its pid is
# theirs.
user_environment() {
    as_user=("${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$user_home" XDG_RUNTIME_DIR="$run"
        XDG_CONFIG_HOME="$user_home/.config" WAYLAND_DISPLAY=wayland-test "$@")
}
user_environment

case $COMPOSITOR in
sway)
    printf '%s\n' 'xwayland enable' "output HEADLESS-1 resolution ${WIDTH}x$HEIGHT" \
        "exec printenv DISPLAY >$user_home/display" >"$user_home/config"
    # sway names its socket itself; the link gives it the name the test uses.
    gui_start compositor "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$user_home" \
        XDG_RUNTIME_DIR="$run" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 sway -c "$user_home/config"
    gui_poll test -s "$user_home/display" || fail "sway did not start: $(gui_stderr compositor)"
    socket=$(cd "$run" && ls wayland-? | head -n 1)
    ln -s "$socket" "$run/wayland-test"
    shot() { "${as_user[@]}" grim -t ppm - 2>/dev/null | convert ppm:- -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
    ;;
weston)
    # weston makes Xwayland's socket but not its folder, which a private /tmp lacks.
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
    # --debug offers the screenshooter.
    gui_start compositor "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$user_home" \
        XDG_RUNTIME_DIR="$run" weston --debug --backend=headless-backend.so --use-pixman \
        --xwayland --socket=wayland-test --width=$WIDTH --height=$HEIGHT --idle-time=0
    listening() { gui_stderr compositor | grep -q 'xserver listening on display'; }
    gui_poll listening || fail "weston did not start: $(gui_stderr compositor)"
    gui_stderr compositor | sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' |
        head -n 1 >"$user_home/display"
    shot() {
        rm -f "$user_home"/shots/*
        (cd "$user_home/shots" && "${as_user[@]}" weston-screenshooter >/dev/null 2>&1)
        convert "$user_home"/shots/*.png -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
    }
    ;;
*) fail "unknown compositor $COMPOSITOR" ;;
esac
xdisplay=$(cat "$user_home/display")
[ -n "$xdisplay" ] || fail "$COMPOSITOR names no X display"
user_environment DISPLAY="$xdisplay"

# matches COUNT SECONDS: COUNT screenshots of the output were each one of the rendered frames.
matches() { x_matches screen "$1" "$2" shot; }

# The program started by the command runs under PID $1 (the program itself, or what started it).
saver_below() {
    local pid
    for pid in $1 $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$PROGRAM")" ] && echo "$pid" && return
        [ "$pid" = "$1" ] || saver_below "$pid"
    done
}

gui_start saver "${as_user[@]}" "$PROGRAM" /s
saver=$GUI_PID
matches 3 10 ||
    fail "the output does not show the rendered frames (saver running: $(gui_alive "$saver" && echo yes || echo no); $(gui_stderr saver))"
if [ "$COMPOSITOR" = weston ]; then
    sleep 1
    gui_alive "$saver" || fail "the saver ended by itself: $(gui_stderr saver)"
    echo "PASS: weston: the saver covers the output with the rendered frames and stays"
    exit 0
fi
"${as_user[@]}" wtype -s 300 -k space || fail "wtype failed"
gui_wait_end "$saver"
[ "$GUI_CODE" = 0 ] || fail "a key: exit code $GUI_CODE, $(gui_stderr saver)"

# The README's idle saver: swayidle starts it after the idle time.
gui_start idle "${as_user[@]}" swayidle -w timeout 1 "$PROGRAM /s"
idle=$GUI_PID
started() { [ -n "$(saver_below "$idle")" ]; }
GUI_POLL_SECONDS=5 gui_poll started || fail "swayidle started no saver: $(gui_stderr idle)"
saver=$(saver_below "$idle")
matches 1 10 || fail "the saver that swayidle started does not show the rendered frames"
"${as_user[@]}" wtype -s 300 -k space || fail "wtype failed"
hosted_wait_ended "$saver" 5 || fail "the saver that swayidle started did not end at a key"
# Before its next idle second.
kill "$idle"
echo "PASS: sway: the saver covers the output with the rendered frames and ends at a key, by hand and from swayidle"
