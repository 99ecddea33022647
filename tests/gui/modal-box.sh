#!/bin/bash
# The options dialog's error box is modal. OK on a settings file that cannot be written (a folder
# takes its name) shows the error box; while it is up, clicks on the dialog's Cancel and OK and
# its accelerator C do nothing (the dialog stays, no second box), and the keyboard is the box's:
# Enter dismisses it without pressing OK again. Then the dialog works again: Escape closes it.
#   modal-box.sh PROGRAM BUILD bare|openbox
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 BUILD=$2 WM=$3
SETTINGS="$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"
# The boxes' caption: the program's default title, its file name.
TITLE=$(basename "$PROGRAM")

gui_start_x 800 600
gui_start_wm "$WM"
mkdir -p "$SETTINGS"

boxes() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | wc -l; }
boxes_are() { [ "$(boxes)" = "$1" ]; }
dialog_stays() {
    gui_alive "$DIALOG" || fail "$1: the dialog ended"
    xwininfo -id "$WINDOW" | grep -q IsViewable || fail "$1: the dialog went"
}

gui_start dialog "$PROGRAM" /c
DIALOG=$GUI_PID
WINDOW=$(gui_wait_window TOKBottomDlg)
xdotool mousemove --window "$WINDOW" 60 88
gui_poll gui_focus_is "$WINDOW" || true
xdotool key Return
gui_poll boxes_are 1 || fail "OK showed no error box"

# OK lies at (67, 100) in the dialog, Cancel at (127, 100), each 60 x 24.
xdotool mousemove --window "$WINDOW" 157 112 click 1 sleep 0.3 \
    mousemove --window "$WINDOW" 97 112 click 1 sleep 0.3 \
    mousemove --window "$WINDOW" 60 88 key c sleep 0.5
dialog_stays "clicks on Cancel and OK, and C"
boxes_are 1 || fail "$(boxes) boxes after clicks on Cancel and OK, and C"

xdotool key Return
gui_poll boxes_are 0 || fail "Enter did not dismiss the box"
sleep 0.5
boxes_are 0 || fail "Enter pressed OK again"
dialog_stays "Enter"

xdotool mousemove --window "$WINDOW" 60 88 key Escape
gui_wait_end "$DIALOG"
[ "$GUI_CODE" = 0 ] || fail "Escape after the box: exit code $GUI_CODE"
[ -d "$SETTINGS" ] || fail "the settings folder changed"
echo "modal box: all cases passed"
