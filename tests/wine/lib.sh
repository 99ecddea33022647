# Shared by the Wine tests: an X server of their own, the saver programs and the probe under one
# Wine prefix, and a cleanup that ends everything the test started, by PID.
#
# Environment: WINE_RUN (scripts/wine-run.sh), WINE_BITS (32 or 64: which Wine runs the programs),
# PROBE (the probe .exe), SCR_DIR (the folder of the .scr files), WINEPREFIX (the prefix; the tests
# that share one never run at the same time).
. "$(dirname "${BASH_SOURCE[0]}")/../x-lib.sh"

: "${WINE_RUN:?}" "${WINE_BITS:?}" "${PROBE:?}" "${SCR_DIR:?}" "${WINEPREFIX:?}"
export WINE_BITS WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

x_begin glacimo-wine
work=$X_DIR
trap 'exit 1' INT TERM

# The Wine server goes, and with it every Wine process of the prefix, before the X server.
x_before_wait() {
    timeout 20 "$WINE_RUN" --server -k 2>/dev/null
    timeout 20 "$WINE_RUN" --server -w 2>/dev/null
}

# Runs one probe command; its console output comes with CR LF line ends.
probe() {
    "$WINE_RUN" "$PROBE" "$@" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

# Makes the display's resolution $1 pixels per inch (LogPixels) for the programs started next.
# Only in a prefix of the test's own: the others are at 96.
set_ppi() {
    "$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1 || fail "cannot set LogPixels to $1"
    timeout 20 "$WINE_RUN" --server -w 2>/dev/null
}

# Starts Glacimo<build>.scr with the arguments in the background; its PID goes to $last.
start_scr() {
    build=$1
    shift
    "$WINE_RUN" "$SCR_DIR/Glacimo$build.scr" "$@" </dev/null &
    last=$!
    x_track "$last"
}

# Waits up to $2 seconds for process $1 to end and checks that its exit code is 0.
expect_exit0() {
    x_wait_end "$1" "$2"
    [ "$X_CODE" != timeout ] || fail "$3: still running after $2 s"
    [ "$X_CODE" -eq 0 ] || fail "$3: exit code $X_CODE"
}

# Starts the saver of build $1 with the cursor at (500, 400) and waits for its window.
start_saver() {
    probe cursor 500 400 || fail "cannot place the cursor"
    start_scr "$1" /s
    saver=$last
    probe wait-saver 20000 || fail "build $1: no saver window"
}

# A screen of $XVFB_SIZE (default 1024x768); the display number comes from the server itself.
XVFB_SIZE=${XVFB_SIZE:-1024x768}
x_start_xvfb "${XVFB_SIZE%x*}" "${XVFB_SIZE#*x}"
[ -z "${GLACIMO_WINE_PPI:-}" ] || set_ppi "$GLACIMO_WINE_PPI"
