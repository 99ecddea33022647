#!/bin/bash
# Too little memory for the scene (ulimit -v, a 4096x4096 screen): the saver window shows the error
# in its box, and after OK opens without a scene and ends at a key with 0; SIGTERM while the box is
# open ends it with 0 too. In a host's window the error goes to standard error, the run goes on
# without drawing, a size that fits brings the frames back, and SIGTERM ends it with 0.
#   scene-memory.sh PROGRAM BUILD RENDER PROBE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 PROBE=$4
# The run-mode title, which captions the box.
[ "$BUILD" = 1 ] && TITLE=Glacimo || TITLE=Glacimo2

x_frames small "$RENDER" "$BUILD" 320x240 0 5 24
gui_start_x 4096 4096

# The address space that the program takes for a box of its own (password mode), plus 24 MiB:
# enough for everything but a scene of 4096x4096 (64 MiB of back buffer).
box_shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
gui_start measure "$PROGRAM" /a 1
# Outside run mode the title is the program's file name.
name=$(basename "$PROGRAM")
gui_poll eval '[ -n "$(box_shown "${name^}")" ]' || fail "no password box to measure"
peak=$(sed -n 's/^VmPeak:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$GUI_PID/status")
kill "$GUI_PID"
gui_wait_end "$GUI_PID"
[ -n "$peak" ] || fail "no VmPeak for the password box"
LIMIT=$((peak + 24 * 1024))

# limited NAME ARGS...: the program under the limit, in the background.
limited() {
    local name=$1
    shift
    gui_start "$name" bash -c 'ulimit -v "$1" && shift && exec "$@"' limit "$LIMIT" "$PROGRAM" "$@"
}

# expect_end NAME WHAT: the program ended with exit code 0 (not 139, SIGSEGV).
expect_end() {
    gui_wait_end "$GUI_PID"
    [ "$GUI_CODE" = 0 ] || fail "$2: exit code $GUI_CODE; stderr: $(gui_stderr "$1")"
}

# The saver window: the box, OK, a window without a scene, a key. The box appears under the
# pointer, which stays where it was when the saver started, so that the saver stays open.
xdotool mousemove 2048 2048
limited saver /s
gui_poll eval '[ -n "$(box_shown "$TITLE")" ]' || fail "no error box (stderr: $(gui_stderr saver))"
xdotool key Return
gui_poll eval '[ -z "$(box_shown "$TITLE")" ]' || fail "Return left the error box open"
gui_poll eval 'gui_has_window TForm1 || gui_gone "$GUI_PID"' || fail "no saver window after OK"
sleep 0.5
if gui_gone "$GUI_PID"; then
    gui_wait_end "$GUI_PID"
    fail "the saver ended after OK, exit code $GUI_CODE; stderr: $(gui_stderr saver)"
fi
xdotool key space
expect_end saver "the saver without a scene, after a key"

# SIGTERM while the box is open.
limited saver /s
gui_poll eval '[ -n "$(box_shown "$TITLE")" ]' || fail "no error box the second time"
kill -TERM "$GUI_PID"
expect_end saver "SIGTERM while the error box is open"

# A host's window: too large from the start, then a size that fits, then SIGTERM.
hosted_probe host 4096x4096+0+0
window=$HOSTED_WINDOW
limited hosted -root --window-id "$window" --speed 0 --penguins 5
gui_poll grep -qs std::bad_alloc "$GUI_TMP/hosted.err" || fail "no error on standard error"
hosted_tell host resize 320 240
hosted_matches small "$window" 1 || fail "after a size that fits: no frame of 320x240"
# Too large again while it runs, then back.
hosted_tell host resize 4096 4096
gui_poll eval '[ "$(grep -c std::bad_alloc "$GUI_TMP/hosted.err")" -ge 2 ]' ||
    fail "the second size that does not fit: no error"
gui_alive "$GUI_PID" || fail "the hosted run ended by itself: $(gui_stderr hosted)"
hosted_tell host resize 320 240
hosted_matches small "$window" 1 || fail "after the second size that fits: no frame of 320x240"
kill -TERM "$GUI_PID"
expect_end hosted "SIGTERM in a host's window"
echo "PASS: without the memory for a scene: no drawing, exit code 0 (limit $LIMIT KiB)"
