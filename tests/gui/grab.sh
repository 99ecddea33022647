#!/bin/bash
# Another client holds a global grab of keyboard and pointer (as a menu, a drag or a stuck
# program can): the saver still ends at the first key, button (the wheel's steps and the side
# buttons among them) or move beyond 10 pixels, which the grab keeps from its window, and not at a
# move within them. The options dialog, which is no
# topmost window, is left alone by what goes to the grabbing client.
#   grab.sh PROGRAM PROBE
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 PROBE=$2

gui_start_x 800 600
xdotool mousemove 400 300

start_grab() {
    gui_start grab "$PROBE" grab
    GRAB=$GUI_PID
    gui_poll grep -qs grabbed "$GUI_TMP/grab.out" || fail "no grab: $(gui_stderr grab)"
}

start_saver() {
    gui_start saver "$PROGRAM" /s
    SAVER=$GUI_PID
    gui_wait_window TForm1 >/dev/null
    sleep 0.3
    gui_alive "$SAVER" || fail "the saver ended before any input"
}

expect_end() {
    gui_wait_end "$SAVER"
    [ "$GUI_CODE" = 0 ] || fail "$1: exit code $GUI_CODE; stderr: $(gui_stderr saver)"
    gui_alive "$GRAB" || fail "$1: the grabbing client went"
}

start_grab
# Moves within the tolerance keep it; the start position is where the pointer stood. Relative
# moves, as a mouse makes them: the server reports raw motion for those, and XTEST's moves to an
# absolute place it does not. One xdotool call for all, as Xvfb puts the pointer back in the
# middle when the client that moved it leaves.
start_saver
xdotool mousemove_relative -- 10 10 sleep 0.3 mousemove_relative -- -20 -20 sleep 0.3 \
    mousemove_relative -- 10 20 sleep 0.3
sleep 0.3
gui_alive "$SAVER" || fail "a move within 10 pixels ended the saver"
cases=(
    "key|xdotool key a"
    "button 1|xdotool click 1"
    "button 3|xdotool click 3"
    "wheel up|xdotool click 4"
    "wheel right|xdotool click 7"
    "forward|xdotool click 9"
    "move x+11|xdotool mousemove_relative -- 11 0 sleep 1"
    "move y-11|xdotool mousemove_relative -- 0 -11 sleep 1"
)
first=1
for c in "${cases[@]}"; do
    ((first)) || start_saver
    first=0
    eval "${c#*|}" 2>/dev/null
    expect_end "${c%%|*}"
done

# The dialog is no topmost window: keys and clicks that the grab takes stay the grab's.
gui_start dialog "$PROGRAM" /c
dialog=$GUI_PID
gui_wait_window TOKBottomDlg >/dev/null
sleep 0.3
xdotool key Escape key Return click 1
sleep 0.5
gui_alive "$dialog" || fail "the dialog reacted to input that the grab took"
[ ! -e "$XDG_CONFIG_HOME/glacimo" ] || fail "the dialog wrote settings: $(ls -R "$XDG_CONFIG_HOME")"

# Once the grab ends, the dialog has its keys again.
kill "$GRAB"
gui_wait_end "$GRAB"
gui_poll eval 'xdotool key --window "$(gui_window TOKBottomDlg)" Escape 2>/dev/null; ! gui_alive "$dialog"' ||
    fail "the dialog did not end at Escape after the grab"
echo "grab: all cases passed"
