#!/bin/bash
# The spread of the intervals between the real Linux program's ticks on Xvfb, over SECONDS: a
# build configured with -DGLACIMO_TICK_LOG=ON appends each tick's time to $GLACIMO_TICK_LOG.
# Prints a Markdown table.
#   bench/pacing.sh [BUILD_DIR [SECONDS]]    (defaults: build-perf, 30)
#   SIZES="1920x1080 3840x2160" PROGRAMS="glacimo1 glacimo2" bench/pacing.sh ...
. "$(dirname "$0")/xbench.sh"

BUILD_DIR=$(realpath "${1:-$(dirname "$0")/../build-perf}")
SECONDS_PER_RUN=${2:-30}
SIZES=${SIZES:-1920x1080 3840x2160}
PROGRAMS=${PROGRAMS:-glacimo1 glacimo2}
xb_settings "${SPEED:-6}" "${PENGUINS:-5}"

# measure PROGRAM WIDTH HEIGHT: one table row.
measure() {
    local log="$X_DIR/ticks-$1-$2x$3"
    x_start_xvfb "$2" "$3"
    xdotool mousemove 5 5 2>/dev/null
    GLACIMO_TICK_LOG=$log x_start prog "$BUILD_DIR/app/$1" /s
    sleep "$SECONDS_PER_RUN"
    kill -0 "$X_PID" 2>/dev/null || fail "$1 ended early: $(cat "$X_DIR/prog.err")"
    x_stop "$X_PID"
    x_stop "$X_SERVER"
    [ -s "$log" ] || fail "$1 logged no tick: configure $BUILD_DIR with -DGLACIMO_TICK_LOG=ON"
    # The first interval includes the start-up; it is left out.
    awk 'NR > 1 { print ($1 - prev) / 1000 } { prev = $1 }' "$log" | tail -n +2 | sort -n |
        awk -v p="$1" -v size="$2x$3" '
        { v[NR] = $1; sum += $1; sq += $1 * $1 }
        END {
            n = NR; m = sum / n; sd = sqrt(sq / n - m * m)
            printf "| %s | %s | %d | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", size, p, n,
                m, sd, v[1], v[int(n * 0.5 + 0.5)], v[int(n * 0.99 + 0.5)], v[n]
        }'
}

xb_machine
echo "Window: $SECONDS_PER_RUN s; speed ${SPEED:-6}, ${PENGUINS:-5} penguins; intervals in ms (the timer asks for 40)."
echo
echo "| screen | program | intervals | mean | std dev | min | median | 99th percentile | max |"
echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
for size in $SIZES; do
    for p in $PROGRAMS; do
        measure "$p" "${size%x*}" "${size#*x}"
    done
done
echo
echo "Load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
