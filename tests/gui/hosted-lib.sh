# shellcheck shell=bash
# Helpers of the tests of the run inside a host's window, sourced after lib.sh.

# hosted_matches NAME WINDOW [COUNT [SECONDS]]: true once COUNT screenshots of WINDOW (default 3;
# root: the whole screen) were each one of the frames in $GUI_TMP/NAME (x_frames), within SECONDS
# (default 5).
hosted_matches() { x_matches "$1" "${3:-3}" "${4:-5}" x_shot "$2"; }

# hosted_ended PID: the process is gone, or a zombie that nobody of ours will collect (a saver
# whose host ended first).
hosted_ended() {
    [ ! -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z ' "/proc/$1/stat" 2>/dev/null
}

# hosted_wait_ended PID SECONDS: true when the process ends within SECONDS.
hosted_wait_ended() {
    GUI_POLL_SECONDS=$2 gui_poll hosted_ended "$1"
}

# hosted_probe NAME GEOMETRY [argb]: a window of that geometry made by the probe, as a host lends
# one; sets HOSTED_WINDOW to its id. Commands go to it with hosted_tell NAME COMMAND.
hosted_probe() {
    local name=$1
    shift
    mkfifo "$GUI_TMP/$name.in"
    "$PROBE" host "$@" <"$GUI_TMP/$name.in" >"$GUI_TMP/$name.out" 2>"$GUI_TMP/$name.err" &
    x_track $!
    # Held open for the test's life, so that the probe's stdin does not end.
    eval "exec {HOSTED_FD_$name}>\"\$GUI_TMP/\$name.in\""
    gui_poll grep -q '^0x' "$GUI_TMP/$name.out" || fail "the probe made no window: $(cat "$GUI_TMP/$name.err")"
    HOSTED_WINDOW=$(head -n 1 "$GUI_TMP/$name.out")
}

# hosted_answers NAME AT_LEAST: the probe NAME has answered at least AT_LEAST commands.
hosted_answers() { [ "$(grep -c '^done$' "$GUI_TMP/$1.out")" -ge "$2" ]; }

# hosted_tell NAME COMMAND...: a command to the probe NAME, done when it returns.
hosted_tell() {
    local name=$1 fd answers
    shift
    fd=HOSTED_FD_$name
    answers=$(grep -c '^done$' "$GUI_TMP/$name.out")
    echo "$*" >&"${!fd}"
    gui_poll hosted_answers "$name" $((answers + 1)) ||
        fail "the probe did not do: $* (it said: $(tr '\n' ' ' <"$GUI_TMP/$name.out"))"
}

# hosted_no_files DIR...: the run wrote nothing into these folders.
hosted_no_files() {
    local left
    left=$(find "$@" -mindepth 1 2>/dev/null)
    [ -z "$left" ] || fail "the hosted run wrote files: $left"
}

# hosted_frame NAME WINDOW: which of the frames in $GUI_TMP/NAME the window shows now (0: the first
# paint's), as HOSTED_FRAME, and when the screenshot was asked for, in nanoseconds, as HOSTED_AT.
# A few tries, for a screenshot that catches a tick half presented; false when none matches.
hosted_frame() {
    local try line
    for try in 1 2 3 4 5 6 7 8 9 10; do
        HOSTED_AT=$(date +%s%N)
        line=$(grep -nx "$(x_shot "$2")" "$GUI_TMP/$1" | head -n 1 | cut -d: -f1)
        if [ -n "$line" ]; then
            HOSTED_FRAME=$((line - 1))
            return 0
        fi
    done
    return 1
}

# hosted_savers PID: the pids of the processes below PID that run $PROGRAM, one a line: the
# savers that a host started.
hosted_savers() {
    local child
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        if [ "$(readlink "/proc/$child/exe" 2>/dev/null)" = "$(readlink -f "$PROGRAM")" ]; then
            echo "$child"
        fi
        hosted_savers "$child"
    done
}
