#!/bin/bash
# The preview convention of XScreenSaver's settings program, in a plain window that the test
# makes: PROGRAM --root --window-id 0x... shows the frames that the renderer draws for that
# window's size; keys and clicks in it change nothing and still reach the window's owner; a
# resize shows the scene of the new size; the window's destruction ends the program with 0 within
# a second. The program writes nothing. With argb, the window has the 32-bit visual with alpha,
# not the screen's; with dpi192, the X server tells programs 192 pixels per inch (Xft.dpi), and
# the scene is that of a window half as large, shown in blocks of 2 x 2 pixels. With INTERPOSER
# (tests/gui/ShmInterposer.cpp), the uploads in the screen's visual went through memory that the
# X server shares.
#   hosted-preview.sh PROGRAM BUILD RENDER PROBE [argb|dpi192|-] [INTERPOSER]
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 PROBE=$4 VARIANT=${5:-} INTERPOSER=${6:-}
VISUAL='' SCALE=1
case $VARIANT in
argb) VISUAL=argb ;;
dpi192) SCALE=2 ;;
-) VARIANT='' ;;
esac
GUI_PRESENT_ENV=()
[ -z "$INTERPOSER" ] || gui_present shm "$INTERPOSER"

# Speed 0: the penguins flap in place, and every screenshot is one of the first 24 frames.
x_frames small "$RENDER" "$BUILD" 320x240 0 5 24 $SCALE
x_frames large "$RENDER" "$BUILD" 400x300 0 5 24 $SCALE

gui_start_x 640 480
[ "$SCALE" = 1 ] || echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb cannot load Xft.dpi"
hosted_probe host 320x240+40+30 $VISUAL
window=$HOSTED_WINDOW
mkdir "$GUI_TMP/cwd"
cd "$GUI_TMP/cwd" || fail "no working folder"
gui_start saver env "${GUI_PRESENT_ENV[@]}" "$PROGRAM" --root --window-id "$window" --speed 0 \
    --penguins 5
saver=$GUI_PID
hosted_matches small "$window" || fail "the window does not show the rendered frames of 320x240"

# The host's input stays the host's: keys and buttons reach its window, and the saver goes on.
xdotool key --window "$window" space Escape a 2>/dev/null
xdotool mousemove --window "$window" 60 50 click 1 sleep 0.2 click 3 mousemove 200 150 2>/dev/null
gui_poll grep -q '^button 3$' "$GUI_TMP/host.out" ||
    fail "the window's owner no longer gets its buttons: $(cat "$GUI_TMP/host.out")"
grep -q '^key$' "$GUI_TMP/host.out" || fail "the window's owner no longer gets its keys"
sleep 0.5
gui_alive "$saver" || fail "input ended the saver: $(gui_stderr saver)"
hosted_matches small "$window" || fail "after the input the window no longer shows the frames"

hosted_tell host resize 400 300
hosted_matches large "$window" || fail "after the resize the window does not show the frames of 400x300"

hosted_tell host destroy
gui_wait_end "$saver" 1
[ "$GUI_CODE" = 0 ] || fail "after the window's destruction: exit code $GUI_CODE"
[ -z "$(gui_stderr saver)" ] || fail "the saver wrote on stderr: $(gui_stderr saver)"
[ -z "$INTERPOSER" ] || gui_present_check saver "$saver"
hosted_no_files "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$GUI_TMP/cwd"
echo "PASS: preview convention${VARIANT:+ ($VARIANT)}"
