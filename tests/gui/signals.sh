#!/bin/bash
# SIGTERM, SIGINT and SIGHUP end the saver window, the options dialog and a box with exit code 0,
# silently: the dialog writes nothing, the window goes, and the guard is free for the next start.
#   signals.sh PROGRAM BUILD
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 BUILD=$2
SETTINGS="$XDG_CONFIG_HOME/glacimo/Nivalo$BUILD.ini"
# The title of the boxes outside run mode: the program's file name.
TITLE=$(basename "$PROGRAM")
TITLE=${TITLE^}

gui_start_x 800 600
mkdir -p "$(dirname "$SETTINGS")"
printf '[Glacimo]\nSpeed=2\nPenguins=4\n' >"$SETTINGS"
cp "$SETTINGS" "$GUI_TMP/settings"

box_shown() { xdotool search --onlyvisible --name "^$TITLE\$" >/dev/null 2>&1; }

# signal_ends NAME SIGNAL: the program started last ends by SIGNAL with exit code 0 within 5 s
# (today it is gone at once), printing nothing.
signal_ends() {
    kill -"$2" "$GUI_PID"
    gui_wait_end "$GUI_PID"
    [ "$GUI_CODE" = 0 ] || fail "$1, SIG$2: exit code $GUI_CODE (timeout: still running after 5 s)"
    [ -z "$(gui_stderr "$1")" ] || fail "$1, SIG$2: printed $(gui_stderr "$1")"
}

for signal in TERM INT HUP; do
    # Each start finds the guard free: the one before ended and let it go.
    gui_start saver "$PROGRAM" /s
    gui_wait_window TForm1 >/dev/null
    signal_ends saver "$signal"
    gui_poll eval '! gui_has_window TForm1' || fail "SIG$signal: the saver window stayed"

    gui_start dialog "$PROGRAM" /c
    window=$(gui_wait_window TOKBottomDlg)
    # A change that OK would save.
    xdotool mousemove --window "$window" 60 88 key Tab Tab Right
    signal_ends dialog "$signal"
    gui_poll eval '! gui_has_window TOKBottomDlg' || fail "SIG$signal: the dialog stayed"
    cmp -s "$SETTINGS" "$GUI_TMP/settings" || fail "SIG$signal: the dialog wrote $(cat "$SETTINGS")"
    [ "$(find "$(dirname "$SETTINGS")" -mindepth 1 | wc -l)" = 1 ] ||
        fail "SIG$signal: the dialog left files: $(ls -A "$(dirname "$SETTINGS")")"

    # The message box of password mode, which waits for its OK.
    gui_start box "$PROGRAM" /a 1234
    gui_poll box_shown || fail "SIG$signal: no box \"$TITLE\" appeared"
    signal_ends box "$signal"
done

gui_start saver "$PROGRAM" /s
gui_wait_window TForm1 >/dev/null
xdotool key space
gui_wait_end "$GUI_PID"
[ "$GUI_CODE" = 0 ] || fail "the last saver: exit code $GUI_CODE"
echo "PASS: SIGTERM, SIGINT and SIGHUP end the saver, the dialog and a box with 0"
