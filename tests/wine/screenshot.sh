#!/bin/bash
# The .scr shows, pixel for pixel, what the headless renderer of the Linux build writes for the
# same screen and settings. With speed 0 the penguins flap in place, so the screen runs through a
# cycle of twelve pictures, all among the renderer's first 24 frames.
#   screenshot.sh BUILD RENDER
. "$(dirname "$0")/lib.sh"
b=$1 render=$2

x_frames expected "$render" "$b" 1024x768 0 5 24

"$WINE_RUN" "$PROBE" cursor 5 5 >/dev/null 2>&1 || true
printf '[Glacimo]\r\nSpeed=0\r\nPenguins=5\r\n' >"$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
start_saver "$b"
x_matches expected 3 10
rm -f "$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
[ "$X_MATCHED" -ge 3 ] || fail "only $X_MATCHED of the screenshots equal a rendered frame"
probe key >/dev/null 2>&1 &
x_track $!
expect_exit0 "$saver" 10 "key"
echo "PASS: $X_MATCHED screenshots equal rendered frames"
