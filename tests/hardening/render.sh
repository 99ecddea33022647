#!/bin/bash
# glacimo-render and its arguments: what it cannot do it refuses with one line on stderr and exit
# code 2, before it writes anything; what it accepts it renders, frame by frame as it goes.
#   render.sh GLACIMO_RENDER plain|sanitized
set -u
RENDER=$1 KIND=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/glacimo-render.XXXXXX")
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    chmod -R u+rwx "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# refused ARGS...: exit code 2, exactly one line on stderr, nothing on stdout, no frame written.
refused() {
    rm -rf "$WORK/out"
    "$RENDER" "$@" >"$WORK/stdout" 2>"$WORK/stderr"
    local code=$?
    [ "$code" = 2 ] || fail "$*: exit code $code, stderr: $(cat "$WORK/stderr")"
    [ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "$*: stderr was not one line: $(cat "$WORK/stderr")"
    grep -q '^glacimo-render: ' "$WORK/stderr" || fail "$*: stderr: $(cat "$WORK/stderr")"
    [ ! -s "$WORK/stdout" ] || fail "$*: printed $(cat "$WORK/stdout")"
    [ -z "$(find "$WORK" -name 'frame-*' -print -quit)" ] || fail "$*: wrote a frame"
}

# rendered SIZE TICKS [SCALE] ARGS...: exit code 0 and frames 0 to the last tick, each a 24-bit
# .bmp of SIZE times SCALE (default 1).
rendered() {
    local size=$1 ticks=$2 scale=1
    shift 2
    if [[ ${1:-} =~ ^[0-9]+$ ]]; then
        scale=$1
        shift
    fi
    rm -rf "$WORK/out"
    "$RENDER" --size "$size" --scale "$scale" --ticks "$ticks" --out "$WORK/out" "$@" \
        2>"$WORK/stderr" || fail "$*: exit code $?, stderr: $(cat "$WORK/stderr")"
    local w=$((${size%x*} * scale)) h=$((${size#*x} * scale))
    local bytes=$((54 + (w * 3 + 3) / 4 * 4 * h))
    [ "$(ls "$WORK/out" | wc -l)" = $((ticks + 1)) ] || fail "$*: frames: $(ls "$WORK/out")"
    for ((k = 0; k <= ticks; k++)); do
        local frame=$WORK/out/$(printf 'frame-%04d.bmp' "$k")
        [ "$(stat -c %s "$frame" 2>/dev/null)" = "$bytes" ] || fail "$*: $frame is not $bytes bytes"
    done
}

touch "$WORK/file"
mkdir -p "$WORK/locked"
chmod 0500 "$WORK/locked"

refused
refused --size 10x10
refused --build 3
for size in 100000x100000 99999999999x10 10x99999999999 65536x65536 8193x10 10x8193 10x10x10 \
    ' 10x10' '10x10 ' 10X10 0x10 10x0 x10 10x -10x10 10x+10 +10x10 0x0a x; do
    refused --build 1 --size "$size" --out "$WORK/out"
done
for flag in --speed --penguins; do
    for value in 2147483648 -2147483649 99999999999999999999 ' 5' 5a '' 0x5 +5; do
        refused --build 2 "$flag" "$value" --out "$WORK/out"
    done
done
for ticks in -1 2147483648 ' 5' ''; do
    refused --build 1 --ticks "$ticks" --out "$WORK/out"
done
for scale in 0 11 -1 2x ' 2' '' 99999999999; do
    refused --build 1 --scale "$scale" --out "$WORK/out"
done
# Frames of more than 8192 pixels a side, however the size and the scale make them.
refused --build 1 --size 4097x10 --scale 2 --out "$WORK/out"
refused --build 2 --scale 3 --size 10x2731 --out "$WORK/out"
refused --build 1 --size 8192x1 --scale 10 --out "$WORK/out"
refused --build 1 --out "$WORK/file"
refused --build 1 --out "$WORK/file/frames"
refused --build 1 --out /proc/glacimo-frames
refused --build 2 --out ''
if [ "$(id -u)" != 0 ]; then
    refused --build 1 --out "$WORK/locked"
    refused --build 1 --out "$WORK/locked/frames"
else
    echo "NOTE: root writes into a 0500 folder; the unwritable place is /proc instead"
fi
refused --build 1 --bogus 1
refused --build 1 --ticks
refused --build 1 --size 10x10 extra

# not_written WHAT FRAME WHY MAKE...: with the name of FRAME in the output folder taken by what
# MAKE makes there (its last argument the path), the renderer ends soon with exit code 1 and one
# line that names the frame and WHY, and leaves the thing as it found it: of the same kind, and
# what a link leads to neither written nor made.
not_written() {
    local what=$1 frame=$2 why=$3 kind code
    shift 3
    rm -rf "$WORK/out" "$WORK/target" "$WORK/missing"
    mkdir "$WORK/out"
    echo original >"$WORK/target"
    "$@" "$WORK/out/$frame" || fail "$what: could not be made"
    kind=$(stat -c %F "$WORK/out/$frame")
    timeout 20 "$RENDER" --build 1 --size 16x16 --ticks 3 --out "$WORK/out" >/dev/null \
        2>"$WORK/stderr"
    code=$?
    [ "$code" = 1 ] || fail "$what: exit code $code, stderr: $(cat "$WORK/stderr")"
    [ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "$what: stderr: $(cat "$WORK/stderr")"
    grep -qx "glacimo-render: could not write $WORK/out/$frame: it is $why" "$WORK/stderr" ||
        fail "$what: stderr: $(cat "$WORK/stderr")"
    [ "$(stat -c %F "$WORK/out/$frame")" = "$kind" ] ||
        fail "$what: it is now a $(stat -c %F "$WORK/out/$frame")"
    [ "$(cat "$WORK/target")" = original ] || fail "$what: the file it leads to was written"
    [ ! -e "$WORK/missing" ] || fail "$what: the file it leads to was made"
}
null_device() { mknod "$1" c 1 3; }
not_written "a FIFO" frame-0000.bmp "a FIFO" mkfifo
not_written "a FIFO after two frames" frame-0002.bmp "a FIFO" mkfifo
not_written "a folder" frame-0000.bmp "a folder" mkdir
not_written "a link to a file" frame-0000.bmp "a symbolic link" ln -s "$WORK/target"
not_written "a link to nowhere" frame-0001.bmp "a symbolic link" ln -s "$WORK/missing"
not_written "a link to a device" frame-0000.bmp "a symbolic link" ln -s /dev/null
if [ "$(id -u)" = 0 ]; then
    not_written "a device" frame-0000.bmp "a device" null_device
else
    echo "NOTE: not root: no device can be made; a link to one stands for it"
fi

# Without /proc the launcher cannot find the renderers beside it: it says so, and the renderers
# themselves need no /proc.
if [ "$KIND" = sanitized ]; then
    echo "NOTE: sanitizer build: its run-time needs /proc, so the run without it is left out"
elif [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    without_proc() { unshare -m sh -c 'umount -l /proc && exec "$@"' sh "$@"; }
    rm -rf "$WORK/out"
    without_proc "$RENDER" --build 1 --size 16x16 --ticks 1 --out "$WORK/out" >/dev/null \
        2>"$WORK/stderr"
    code=$?
    [ "$code" = 1 ] || fail "without /proc: exit code $code, stderr: $(cat "$WORK/stderr")"
    [ "$(wc -l <"$WORK/stderr")" = 1 ] && grep -q '^glacimo-render: ' "$WORK/stderr" ||
        fail "without /proc: stderr: $(cat "$WORK/stderr")"
    without_proc "${RENDER%/*}/glacimo-render2" --size 16x16 --ticks 1 --out "$WORK/out" \
        2>"$WORK/stderr" || fail "glacimo-render2 without /proc: $(cat "$WORK/stderr")"
    [ "$(ls "$WORK/out" | wc -l)" = 2 ] || fail "glacimo-render2 without /proc: $(ls "$WORK/out")"
else
    echo "NOTE: not root, or no mount namespace: the run without /proc is left out"
fi

"$RENDER" --help >"$WORK/help" 2>&1 || fail "--help: exit code $?"
grep -q '8192' "$WORK/help" || fail "--help does not state the largest size: $(cat "$WORK/help")"
grep -q -- '--scale' "$WORK/help" || fail "--help does not name --scale: $(cat "$WORK/help")"

# The extremes that a hand-edited settings file can hold, and the largest side.
for build in 1 2; do
    rendered 64x48 3 --build "$build" --penguins -2147483648
    rendered 64x48 3 --build "$build" --penguins 2147483647 --speed -2147483648
    rendered 64x48 3 --build "$build" --penguins 5 --speed 2147483647
done
rendered 8192x1 1 --build 1 --penguins 5
rendered 4096x2 1 2 --build 2 --penguins 5
rendered 819x3 1 10 --build 1 --penguins 5

# At --scale S every pixel of the frame at scale 1 is a block of S x S pixels.
for scale in 2 3; do
    for build in 1 2; do
        rm -rf "$WORK/one" "$WORK/scaled"
        "$RENDER" --build "$build" --size 160x120 --penguins 5 --speed 6 --ticks 8 \
            --out "$WORK/one" 2>"$WORK/stderr" || fail "scale 1: $(cat "$WORK/stderr")"
        "$RENDER" --build "$build" --size 160x120 --penguins 5 --speed 6 --ticks 8 \
            --scale "$scale" --out "$WORK/scaled" 2>"$WORK/stderr" ||
            fail "scale $scale: $(cat "$WORK/stderr")"
        for frame in "$WORK"/one/frame-*.bmp; do
            expected=$(convert "$frame" -scale "$((scale * 100))%" -depth 8 rgb:- | md5sum)
            got=$(convert "$WORK/scaled/${frame##*/}" -depth 8 rgb:- | md5sum)
            [ "$got" = "$expected" ] ||
                fail "build $build, scale $scale: ${frame##*/} is not the frame at scale 1 enlarged"
        done
    done
done

# As many ticks as it accepts: the frames come while it runs, and its memory does not grow with
# them (not measured under the sanitizers, whose quarantine of freed blocks grows by design).
rm -rf "$WORK/out"
"$RENDER" --build 2 --size 64x48 --penguins 5 --ticks 2147483647 --out "$WORK/out" \
    2>"$WORK/stderr" &
PIDS+=($!)
renderer=$!
# rss_at FRAME: the renderer's resident size in kB once FRAME is written.
rss_at() {
    local frame=$WORK/out/$(printf 'frame-%04d.bmp' "$1") tries=1200
    while [ ! -e "$frame" ] && ((tries-- > 0)); do
        kill -0 "$renderer" 2>/dev/null || fail "the renderer ended: $(cat "$WORK/stderr")"
        sleep 0.05
    done
    [ -e "$frame" ] || fail "frame $1 did not appear within a minute"
    awk '/^VmRSS:/ { print $2 }' "/proc/$renderer/status"
}
early=$(rss_at 100)
late=$(rss_at 3000)
echo "memory: $early kB at frame 100, $late kB at frame 3000"
kill "$renderer"
if [ "$KIND" = sanitized ]; then
    echo "NOTE: sanitizer build: frames stream, memory not compared ($early kB, then $late kB)"
elif ((late - early > 2048)); then
    fail "memory grew from $early kB at frame 100 to $late kB at frame 3000"
fi
echo "render: all cases passed"
