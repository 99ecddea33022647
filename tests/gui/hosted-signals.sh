#!/bin/bash
# How a host ends the saver in its window: SIGTERM, SIGINT and SIGHUP end it with 0 within a
# second, and so does the end of the X server. After SIGSTOP, two seconds and SIGCONT it goes on at one tick
# in 40 ms, without a burst of the ticks it missed: the ticks are counted by the frames that the
# window shows, each of which the renderer draws at one tick only (speed 1, so every tick moves the
# penguins).
#   hosted-signals.sh PROGRAM BUILD RENDER PROBE
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/hosted-lib.sh"

PROGRAM=$1 BUILD=$2 RENDER=$3 PROBE=$4
SIZE=320x240

# ns_to_ticks NANOSECONDS: how many 40 ms ticks fit, rounded down.
ns_to_ticks() { echo $(($1 / 40000000)); }

x_frames still "$RENDER" "$BUILD" "$SIZE" 0 5 24
gui_start_x 640 480
hosted_probe host "$SIZE+0+0"
window=$HOSTED_WINDOW

for signal in TERM INT HUP; do
    gui_start saver "$PROGRAM" -root --window-id "$window" --speed 0 --penguins 5
    saver=$GUI_PID
    hosted_matches still "$window" 1 || fail "SIG$signal: the saver shows no frame"
    kill -"$signal" "$saver"
    gui_wait_end "$saver" 1
    [ "$GUI_CODE" = 0 ] || fail "SIG$signal: exit code $GUI_CODE (timeout: still running after 1 s)"
done

# The pace: 200 ticks' frames, far more than the seconds below hold.
x_frames moving "$RENDER" "$BUILD" "$SIZE" 1 2 200
gui_start saver "$PROGRAM" -root --window-id "$window" --speed 1 --penguins 2
saver=$GUI_PID
hosted_matches moving "$window" 1 || fail "the saver shows none of the rendered frames"
sleep 0.5
hosted_frame moving "$window" || fail "no frame before SIGSTOP"
before=$HOSTED_FRAME before_at=$HOSTED_AT
kill -STOP "$saver"
stopped_at=$(date +%s%N)
sleep 2
hosted_frame moving "$window" || fail "no frame while stopped"
frozen=$HOSTED_FRAME
kill -CONT "$saver"
continued_at=$(date +%s%N)
sleep 0.3
hosted_frame moving "$window" || fail "no frame after SIGCONT"
after=$HOSTED_FRAME after_at=$HOSTED_AT
sleep 2
hosted_frame moving "$window" || fail "no frame 2 s after SIGCONT"
later=$HOSTED_FRAME later_at=$HOSTED_AT

# Each screenshot is taken a little after it is asked for: a few ticks of slack.
running=$(ns_to_ticks $((stopped_at - before_at + after_at - continued_at)))
[ $((after - before)) -le $((running + 4)) ] ||
    fail "a burst after SIGCONT: frames $before to $after where $running ticks ran"
[ $((frozen - before)) -le 4 ] || fail "ticks while stopped: frames $before to $frozen"
ticks=$((later - after))
expected=$(ns_to_ticks $((later_at - after_at)))
[ "$ticks" -le $((expected + 3)) ] || fail "faster than 40 ms: $ticks ticks where $expected fit"
[ "$ticks" -ge $((expected * 6 / 10)) ] ||
    fail "far slower than 40 ms after SIGCONT: $ticks ticks where $expected fit"
kill "$saver"
gui_wait_end "$saver" 1
[ "$GUI_CODE" = 0 ] || fail "SIGTERM after SIGCONT: exit code $GUI_CODE"

# The X server goes away.
gui_start saver "$PROGRAM" --root --window-id "$window" --speed 0 --penguins 5
saver=$GUI_PID
hosted_matches still "$window" 1 || fail "before the server ends: no frame"
kill "$GUI_XVFB"
gui_wait_end "$saver" 1
[ "$GUI_CODE" = 0 ] || fail "after the X server ended: exit code $GUI_CODE"
# An X server that ends may first destroy its windows, and the saver then ends on its window's
# destruction, silently; else on the lost connection, which it says.
[ -z "$(gui_stderr saver)" ] || gui_stderr saver | grep -q "connection to the display was lost" ||
    fail "after the X server ended: stderr was: $(gui_stderr saver)"
echo "PASS: signals (frames $before, $frozen while stopped, $after, $later; $ticks ticks in" \
    "$(((later_at - after_at) / 1000000)) ms)"
