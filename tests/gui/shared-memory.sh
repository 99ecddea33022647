#!/bin/bash
# The back buffer lives in memory that the X server shares, in the saver window and in a host's
# window (here the root window), and nothing of it outlives the program, however it ends: the
# segment is marked for removal while both still use it, and is gone once the program has ended,
# by SIGTERM as by SIGKILL.
#   shared-memory.sh PROGRAM
. "$(dirname "$0")/lib.sh"

PROGRAM=$1
WIDTH=640 HEIGHT=480

# The segments of PID: the back buffer's size, used by the program and the server, marked for
# removal.
back_buffer_shared() {
    local id
    for id in $(gui_segments_of "$1"); do
        ipcs -m | awk -v id="$id" -v bytes=$((WIDTH * HEIGHT * 4)) \
            '$2 == id && $5 == bytes && $6 == 2 && /dest/ { found = 1 } END { exit !found }' &&
            return 0
    done
    return 1
}

gui_start_x "$WIDTH" "$HEIGHT"
xdotool mousemove 5 5
for run in /s -root; do
    for signal in TERM KILL; do
        gui_start saver "$PROGRAM" "$run"
        saver=$GUI_PID
        gui_poll back_buffer_shared "$saver" ||
            fail "$run: no back buffer in shared memory: $(ipcs -m -p; ipcs -m; gui_stderr saver)"
        kill -"$signal" "$saver"
        gui_wait_end "$saver"
        [ "$GUI_CODE" != timeout ] || fail "$run: still running after SIG$signal"
        gui_poll gui_no_segments_of "$saver" ||
            fail "$run: shared memory left behind after SIG$signal: $(ipcs -m -p; ipcs -m)"
    done
done
echo "PASS: the back buffer in shared memory, none left behind after SIGTERM or SIGKILL"
