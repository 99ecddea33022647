#!/bin/bash
# The installed programs in the folder $1 on an X server: for each build, the options dialog
# shows and closes at Escape, the saver shows and ends at a key, and the run inside a host's
# window (the probe $2's, as XScreenSaver lends one) shows exactly the frames that the renderer $3
# draws and ends at SIGTERM, each with exit code 0.
#   deb-run.sh BIN PROBE RENDER
. "$(dirname "$0")/../gui/lib.sh"
. "$(dirname "$0")/../gui/hosted-lib.sh"
bin=$1
PROBE=$2
render=$3
size=320x240

gui_start_x 800 600
hosted_probe host "$size+0+0"
host=$HOSTED_WINDOW
for build in 1 2; do
    program=$bin/glacimo$build
    gui_start dialog "$program" /c
    window=$(gui_wait_window TOKBottomDlg)
    [ "$(xdotool getwindowname "$window")" = "Screen Saver Option" ] ||
        fail "$program /c: caption \"$(xdotool getwindowname "$window")\""
    # Keys go to the window under the pointer on a bare server.
    xdotool mousemove --window "$window" 60 88
    gui_poll gui_focus_is "$window" || fail "$program /c: the dialog took no focus"
    # xdotool ends at the closed window's BadWindow before it lets the key up.
    xdotool key --window "$window" Escape 2>/dev/null
    xdotool keyup Escape
    gui_wait_end "$GUI_PID"
    [ "$GUI_CODE" = 0 ] || fail "$program /c: exit code $GUI_CODE, $(gui_stderr dialog)"

    xdotool mousemove 400 300
    gui_start saver "$program" /s
    window=$(gui_wait_window TForm1)
    gui_poll gui_focus_is "$window" || fail "$program /s: the saver window took no focus"
    xdotool key --window "$window" space 2>/dev/null
    xdotool keyup space
    gui_wait_end "$GUI_PID"
    [ "$GUI_CODE" = 0 ] || fail "$program /s: exit code $GUI_CODE, $(gui_stderr saver)"

    x_frames still$build "$render" "$build" "$size" 0 5 24
    gui_start hosted "$program" --root --window-id "$host" --speed 0 --penguins 5
    hosted_matches still$build "$host" 3 || fail "$program --root: the host's window shows no rendered frame"
    kill -TERM "$GUI_PID"
    gui_wait_end "$GUI_PID" 1
    [ "$GUI_CODE" = 0 ] || fail "$program --root: exit code $GUI_CODE at SIGTERM, $(gui_stderr hosted)"
    echo "$program: the dialog showed and closed, the saver showed and ended, the hosted run showed the rendered frames"
done
