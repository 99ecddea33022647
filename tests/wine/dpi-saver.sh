#!/bin/bash
# The saver of build $1 on a 1600 x 1200 screen at 192 pixels per inch: it covers the screen and
# shows, pixel for pixel, the frames that the Linux build's headless renderer draws for an
# 800 x 600 scene at scale 2, each scene pixel as two by two screen pixels; a mouse move of 10
# screen pixels on each axis keeps it, one of 11 ends it.
#   dpi-saver.sh BUILD RENDER
. "$(dirname "$0")/lib.sh"
b=$1 render=$2

x_frames expected "$render" "$b" 1600x1200 0 5 24 2

printf '[Glacimo]\r\nSpeed=0\r\nPenguins=5\r\n' >"$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
start_saver "$b"
info=$(probe saver) || fail "no saver window"
case $info in
"rect=0,0,1600,1200 "*) ;;
*) fail "the saver window does not cover the screen: $info" ;;
esac
x_matches expected 3 10
rm -f "$WINEPREFIX/drive_c/windows/Nivalo$b.ini"
[ "$X_MATCHED" -ge 3 ] || fail "only $X_MATCHED of the screenshots equal a rendered frame"

probe cursor 510 410
probe cursor 490 390
probe cursor 500 400
probe quiet 1000 1 || fail "a message box showed up"
kill -0 "$saver" 2>/dev/null || fail "the saver ended on a move of 10 screen pixels"
probe cursor 511 400
expect_exit0 "$saver" 10 "move of 11 screen pixels"
echo "PASS: $X_MATCHED screenshots equal rendered frames"
