# shellcheck shell=bash
# Shared by the scripts that run programs on an X server of their own, through their own helpers:
# the GUI tests (tests/gui/lib.sh), the Wine tests (tests/wine/lib.sh) and the X benchmarks
# (bench/xbench.sh). A script gets a folder of its own, Xvfb numbered by -displayfd, the
# processes it starts recorded by PID and ended, by PID, when it exits, and screenshots compared
# with the frames that the renderer draws. Every wait is bounded.

set -u

# x_isolate LABEL ARGS...: called with the script's own arguments before anything else is done,
# runs the script again, where the system allows it, in network and mount namespaces of its own
# with fresh tmpfs (labelled LABEL) over /tmp and /var/lib/xkb: the X servers' sockets are
# abstract Unix sockets, which are per network namespace, an X server keeps its lock, socket file
# and compiled keymap there by display number, and the programs' guard falls back to /tmp without
# XDG_RUNTIME_DIR. Scripts then run side by side, and beside other X servers and savers on the
# machine, without meeting them. Not when the script or its files (its arguments, and X_FILES,
# paths that the script takes from elsewhere) lie under /tmp, which the new /tmp would hide.
x_isolate() {
    local dirs="mount -t tmpfs $1 /tmp && mount -t tmpfs $1 /var/lib/xkb"
    shift
    [ -z "${X_ISOLATED:-}" ] || return 0
    case "$0 $* ${X_FILES:-}" in */tmp/*) return 0 ;; esac
    unshare -mn sh -c "$dirs" 2>/dev/null || return 0
    X_ISOLATED=1 exec unshare -mn sh -c "$dirs"' && exec bash "$0" "$@"' "$0" "$@"
}

# x_begin PREFIX: the script's folder, X_DIR (PREFIX.XXXXXX in $TMPDIR or /tmp); from here on
# x_end runs when the script exits.
x_begin() {
    X_DIR=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    X_PIDS=()
    X_SERVERS=()
    trap x_end EXIT
}

# x_end: ends what the script started and removes its folder. Newest first, and the X servers
# after everything else; a script that defines x_before_wait has it run once the others are told
# to end and before they are waited for.
x_end() {
    local i
    for ((i = ${#X_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${X_PIDS[i]}" 2>/dev/null
    done
    ! declare -F x_before_wait >/dev/null || x_before_wait
    for ((i = ${#X_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${X_PIDS[i]}" 2>/dev/null
    done
    for ((i = ${#X_SERVERS[@]} - 1; i >= 0; i--)); do
        kill "${X_SERVERS[i]}" 2>/dev/null
        wait "${X_SERVERS[i]}" 2>/dev/null
    done
    rm -rf "$X_DIR"
}

fail() {
    echo "FAIL: $*" >&2
    [ ! -e "${X_DIR:-}/xvfb.log" ] ||
        echo "(DISPLAY=${DISPLAY:-unset}; X server log: $(cat "$X_DIR/xvfb.log"))" >&2
    exit 1
}

# x_track PID: a process that the script started, ended by x_end.
x_track() { X_PIDS+=("$1"); }

# x_stop PID: ends one process that the script started, now, and forgets it.
x_stop() {
    local i
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    for i in "${!X_PIDS[@]}"; do
        [ "${X_PIDS[i]}" != "$1" ] || unset 'X_PIDS[i]'
    done
    for i in "${!X_SERVERS[@]}"; do
        [ "${X_SERVERS[i]}" != "$1" ] || unset 'X_SERVERS[i]'
    done
    X_PIDS=("${X_PIDS[@]}")
    X_SERVERS=("${X_SERVERS[@]}")
}

# x_poll SECONDS COMMAND...: runs COMMAND every 50 ms for at most SECONDS; true when it succeeded.
x_poll() {
    local tries=$(($1 * 20))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# x_start_xvfb WIDTH HEIGHT [OPTION...]: a fresh 24-bit X server, given the options besides;
# exports DISPLAY and sets X_SERVER to its PID.
x_start_xvfb() {
    local file="$X_DIR/display" size="${1}x${2}x24"
    shift 2
    : >"$file"
    # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset "$@" 3>"$file" \
        2>"$X_DIR/xvfb.log" &
    X_SERVER=$!
    X_SERVERS+=("$X_SERVER")
    x_poll 10 grep -q '^[0-9]' "$file" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$file")"
}

# x_output NAME: where x_start puts the output of the command it starts as NAME (.out, .err).
x_output() { echo "$X_DIR/${1//[^A-Za-z0-9_-]/_}"; }

# x_start NAME COMMAND...: runs COMMAND in the background with its output in x_output NAME's
# files; sets X_PID.
x_start() {
    local output
    output=$(x_output "$1")
    shift
    "$@" >"$output.out" 2>"$output.err" &
    X_PID=$!
    x_track "$X_PID"
}

x_gone() { ! kill -0 "$1" 2>/dev/null; }

# x_wait_end PID [SECONDS]: waits for PID to end and sets X_CODE to its exit code, or to
# "timeout" if it still runs after SECONDS (default 5). Not in a subshell: only this shell can
# collect its children's codes.
x_wait_end() {
    X_CODE=timeout
    x_poll "${2:-5}" x_gone "$1" || return 0
    X_CODE=0
    { wait "$1"; } 2>/dev/null || X_CODE=$?
}

# x_frames NAME RENDER BUILD WxH SPEED PENGUINS TICKS [SCALE]: the checksums of the frames that the
# renderer draws for a screen of that size and these settings, one per line, in $X_DIR/NAME; line
# k + 1 is frame k's (the first paint is frame 0). With SCALE, the scene of a screen SCALE times
# smaller, shown in blocks of SCALE x SCALE pixels (W and H multiples of it). The frames
# themselves are not kept.
x_frames() {
    local name=$1 render=$2 build=$3 size=$4 speed=$5 penguins=$6 ticks=$7 scale=${8:-1}
    local dir="$X_DIR/frames-$name"
    [ -x "$render" ] || fail "no renderer at $render: build the linux preset first"
    "$render" --build "$build" --size "$((${size%x*} / scale))x$((${size#*x} / scale))" \
        --scale "$scale" --speed "$speed" --penguins "$penguins" --ticks "$ticks" --out "$dir" \
        >/dev/null || fail "glacimo-render failed for $size"
    # One conversion for all: the raw frames one after the other, cut at each frame's size.
    convert "$dir"/frame-*.bmp -depth 8 rgb:- |
        split -b $((${size%x*} * ${size#*x} * 3)) --filter='md5sum | cut -d" " -f1' \
            >"$X_DIR/$name"
    [ "$(wc -l <"$X_DIR/$name")" -eq $((ticks + 1)) ] || fail "not every frame of $size converted"
    rm -rf "$dir"
}

# x_shot [WINDOW]: the checksum of what the window shows, or without one (or with root) the
# whole screen.
x_shot() {
    local what=(-root)
    [ "${1:-root}" = root ] || what=(-id "$1")
    xwd "${what[@]}" -silent 2>/dev/null | convert xwd:- -depth 8 rgb:- 2>/dev/null | md5sum |
        cut -d' ' -f1
}

# x_matches NAME COUNT SECONDS [SHOT...]: true once COUNT screenshots, taken by the command SHOT
# (default x_shot: the whole screen), were each one of the frames in $X_DIR/NAME, within SECONDS;
# X_MATCHED says how many were. A screenshot may catch a tick half presented; others then follow.
x_matches() {
    local name=$1 want=$2 end=$(($(date +%s%N) + $3 * 1000000000))
    shift 3
    [ $# -gt 0 ] || set -- x_shot
    X_MATCHED=0
    while [ "$(date +%s%N)" -lt "$end" ]; do
        if grep -qx "$("$@")" "$X_DIR/$name"; then
            X_MATCHED=$((X_MATCHED + 1))
            [ "$X_MATCHED" -ge "$want" ] && return 0
        fi
        sleep 0.05
    done
    return 1
}
