#!/bin/bash
# Bad input to the hosted run: a window id that names no window, --window-id without a value or
# with text, XSCREENSAVER_WINDOW with text: one clear line on standard error and exit 0 within a
# second. A settings value that is no whole number: one line, and the run goes on. A settings file
# of absurd values: the run goes on, silent, and ends with 0 on SIGTERM.
#   hosted-bad-input.sh PROGRAM BUILD PROBE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 PROBE=$3

gui_start_x 640 480
hosted_probe host 320x240+0+0
window=$HOSTED_WINDOW

# refused PATTERN ARGUMENT...: the run ends at once with one line on stderr that matches PATTERN.
refused() {
    local pattern=$1
    shift
    gui_start refused "$@"
    gui_wait_end "$GUI_PID" 1
    [ "$GUI_CODE" = 0 ] || fail "$*: exit code $GUI_CODE"
    [ "$(gui_stderr refused | wc -l)" = 1 ] && gui_stderr refused | grep -q -- "$pattern" ||
        fail "$*: stderr was: $(gui_stderr refused)"
}
refused "There is no window 0x7ffffe on the display" "$PROGRAM" --root --window-id 0x7ffffe
refused "wants a window id" "$PROGRAM" --root --window-id
refused "wants a window id" "$PROGRAM" --root --window-id twelve
refused "wants a window id" "$PROGRAM" -window-id 0x12345678901
refused "XSCREENSAVER_WINDOW holds no window id" env XSCREENSAVER_WINDOW=none "$PROGRAM" -root

# A value that is no whole number: one line, and the file's value.
gui_start speed "$PROGRAM" --root --window-id "$window" --speed quick
saver=$GUI_PID
sleep 1
gui_alive "$saver" || fail "--speed quick ended the run: $(gui_stderr speed)"
[ "$(gui_stderr speed | wc -l)" = 1 ] && gui_stderr speed | grep -q "speed wants a whole number" ||
    fail "--speed quick: stderr was: $(gui_stderr speed)"
kill "$saver"
gui_wait_end "$saver" 1
[ "$GUI_CODE" = 0 ] || fail "--speed quick, SIGTERM: exit code $GUI_CODE"

# Absurd settings: the run goes on, silent, and ends with 0 on SIGTERM.
mkdir -p "$XDG_CONFIG_HOME/glacimo"
for values in 'Speed=2147483647\nPenguins=-2147483648' 'Speed=-2147483648\nPenguins=2147483647' \
    'Speed=99999999999999999\nPenguins=1e9'; do
    printf "[Glacimo]\n$values\n" >"$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"
    gui_start absurd "$PROGRAM" --root --window-id "$window"
    saver=$GUI_PID
    sleep 1
    gui_alive "$saver" || fail "$values: the run ended: $(gui_stderr absurd)"
    kill "$saver"
    gui_wait_end "$saver" 1
    [ "$GUI_CODE" = 0 ] || fail "$values, SIGTERM: exit code $GUI_CODE"
    [ -z "$(gui_stderr absurd)" ] || fail "$values: stderr was: $(gui_stderr absurd)"
done
echo "PASS: bad input"
