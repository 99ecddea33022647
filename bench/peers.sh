#!/bin/bash
# The real Linux program beside three 2D hacks of xscreensaver-data, on Xvfb: CPU of the program
# and of the X server (utime + stime from /proc/PID/stat, as a percentage of one core) over a
# window of SECONDS that opens WARMUP seconds after the start, and the program's peak resident set
# (VmHWM). Each subject gets a fresh X server of its own, so that the server's time is its alone.
# Prints a Markdown table.
#   bench/peers.sh [BUILD_DIR [SECONDS]]     (defaults: build-perf, 30)
#   SIZES="1920x1080 3840x2160" SUBJECTS="glacimo1 penrose" WARMUP=2 bench/peers.sh ...
# A subject glacimo*=PATH runs the program file PATH (another build of it) under that name;
# glacimo1@root runs glacimo1 -root, the run inside a host's window, here the root window of the
# same size as the saver window.
# TOGETHER=1 runs the subjects of a size at the same time, each on its own X server and with a
# runtime folder of its own (the savers' single-instance guard lives there), over one window: on a
# machine whose speed wanders, they then share its ups and downs, and their figures compare.
# The run mounts a /tmp of its own, which would hide a build under /tmp: with one there (BUILD_DIR
# or a subject's PATH), it runs without the namespaces of its own and shares the machine's /tmp.

# Before anything is isolated: the paths that the run must see.
X_FILES="$(realpath -m "${1:-$(dirname "$0")/../build-perf}") ${SUBJECTS:-}"
. "$(dirname "$0")/xbench.sh"

BUILD_DIR=$(realpath "${1:-$(dirname "$0")/../build-perf}")
SECONDS_PER_RUN=${2:-30}
WARMUP=${WARMUP:-2}
SIZES=${SIZES:-1920x1080 3840x2160}
HACKS=/usr/libexec/xscreensaver
read -r -a SUBJECTS <<<"${SUBJECTS:-glacimo1 glacimo2 fuzzyflakes popsquares penrose}"

command_of() {
    case "$1" in
    glacimo*=*) echo "${1#*=} /s" ;;
    glacimo*@root) echo "$BUILD_DIR/app/${1%@root} -root" ;;
    glacimo*) echo "$BUILD_DIR/app/$1 /s" ;;
    *) echo "$HACKS/$1 -root" ;;
    esac
}

for s in "${SUBJECTS[@]}"; do
    read -r exe _ <<<"$(command_of "$s")"
    [ -x "$exe" ] || fail "$exe is missing (hacks: apt-get install -y xscreensaver-data)"
done
xb_settings "${SPEED:-6}" "${PENGUINS:-5}"

# row SUBJECT SIZE PROGRAM-TICKS SERVER-TICKS T0 T1 HWM-KIB BUFFER-BYTES: one table row.
row() {
    awk -v s="${1%%=*}" -v size="$2" -v p="$3" -v x="$4" -v t0="$5" -v t1="$6" -v hz="$CLK_TCK" \
        -v hwm="$7" -v buf="$8" 'BEGIN {
        t = t1 - t0; pc = 100 * p / hz / t; xc = 100 * x / hz / t
        printf "| %s | %s | %.2f | %.2f | %.2f | %.1f | %.1f |\n", size, s, pc, xc, pc + xc,
            hwm / 1024, (buf + 16 * 1048576) / 1048576
    }'
}

# measure SUBJECT WIDTH HEIGHT: one table row.
measure() {
    local w=$2 h=$3 p0 x0 p1 x1 t0 t1 hwm
    x_start_xvfb "$w" "$h"
    # The pointer where the savers' start-up move does not reach.
    xdotool mousemove 5 5 2>/dev/null
    # shellcheck disable=SC2046
    x_start prog $(command_of "$1")
    sleep "$WARMUP"
    kill -0 "$X_PID" 2>/dev/null || fail "$1 ended early: $(cat "$X_DIR/prog.err")"
    t0=$(date +%s.%N) p0=$(xb_cpu_ticks "$X_PID") x0=$(xb_cpu_ticks "$X_SERVER")
    sleep "$SECONDS_PER_RUN"
    t1=$(date +%s.%N) p1=$(xb_cpu_ticks "$X_PID") x1=$(xb_cpu_ticks "$X_SERVER")
    hwm=$(xb_hwm_kib "$X_PID")
    x_stop "$X_PID"
    x_stop "$X_SERVER"
    row "$1" "${w}x$h" $((p1 - p0)) $((x1 - x0)) "$t0" "$t1" "$hwm" $((w * h * 4))
}

# measure_together WIDTH HEIGHT: a row for each subject, all of them run over the same window.
measure_together() {
    local w=$1 h=$2 i t0 t1
    local -a programs servers p0 x0
    for i in "${!SUBJECTS[@]}"; do
        x_start_xvfb "$w" "$h"
        xdotool mousemove 5 5 2>/dev/null
        mkdir -p -m 700 "$X_DIR/run-$i"
        # shellcheck disable=SC2046
        x_start prog env XDG_RUNTIME_DIR="$X_DIR/run-$i" $(command_of "${SUBJECTS[i]}")
        programs[i]=$X_PID
        servers[i]=$X_SERVER
    done
    sleep "$WARMUP"
    for i in "${!SUBJECTS[@]}"; do
        kill -0 "${programs[i]}" 2>/dev/null || fail "${SUBJECTS[i]} ended early"
    done
    t0=$(date +%s.%N)
    for i in "${!SUBJECTS[@]}"; do
        p0[i]=$(xb_cpu_ticks "${programs[i]}")
        x0[i]=$(xb_cpu_ticks "${servers[i]}")
    done
    sleep "$SECONDS_PER_RUN"
    t1=$(date +%s.%N)
    for i in "${!SUBJECTS[@]}"; do
        row "${SUBJECTS[i]}" "${w}x$h" $(($(xb_cpu_ticks "${programs[i]}") - p0[i])) \
            $(($(xb_cpu_ticks "${servers[i]}") - x0[i])) "$t0" "$t1" \
            "$(xb_hwm_kib "${programs[i]}")" $((w * h * 4))
    done
    for i in "${!SUBJECTS[@]}"; do
        x_stop "${programs[i]}"
        x_stop "${servers[i]}"
    done
}

xb_machine
together=${TOGETHER:+; the subjects of a size at the same time}
echo "Window: $SECONDS_PER_RUN s from $WARMUP s after the start; speed ${SPEED:-6}, ${PENGUINS:-5} penguins$together."
echo
echo "| screen | program | program CPU % | X server CPU % | together % | peak RSS MiB | back buffer + 16 MiB |"
echo "|---|---|---:|---:|---:|---:|---:|"
for size in $SIZES; do
    if [ -n "${TOGETHER:-}" ]; then
        measure_together "${size%x*}" "${size#*x}"
        continue
    fi
    for s in "${SUBJECTS[@]}"; do
        measure "$s" "${size%x*}" "${size#*x}"
    done
done
echo
echo "Load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
