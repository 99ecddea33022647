#!/bin/bash
# Runs the FLTK backend's test program $1 on an X server of its own.
. "$(dirname "$0")/lib.sh"
gui_start_x 640 480
code=0
"$1" || code=$?
exit "$code"
