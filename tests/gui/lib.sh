# Shared helpers of the GUI tests, sourced by each test script, over tests/x-lib.sh. Every test
# runs in namespaces of its own where the system allows it, gets its own Xvfb (numbered by
# -displayfd), its own HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, and ends everything it started,
# by PID, when it exits. Every wait is bounded.

. "$(dirname "${BASH_SOURCE[0]}")/../x-lib.sh"

x_isolate glacimo-gui "$@"
x_begin glacimo-gui
GUI_TMP=$X_DIR
# The programs' single-instance guard lives in XDG_RUNTIME_DIR: one of the test's own.
export HOME="$GUI_TMP/home" XDG_CONFIG_HOME="$GUI_TMP/config" XDG_RUNTIME_DIR="$GUI_TMP/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Polls "$@" every 50 ms for at most $GUI_POLL_SECONDS (default 5); true when it succeeded.
gui_poll() { x_poll "${GUI_POLL_SECONDS:-5}" "$@"; }

# gui_start_x WIDTH HEIGHT [OPTION...]: a fresh X server, given the options besides; exports
# DISPLAY and sets GUI_XVFB.
gui_start_x() {
    x_start_xvfb "$@"
    GUI_XVFB=$X_SERVER
}

gui_wm_ready() {
    [ -e "$GUI_TMP/wm.ready" ] &&
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# gui_start_wm NAME: bare (nothing), openbox or evilwm, ready to manage windows when it returns.
gui_start_wm() {
    case "$1" in
    bare) return 0 ;;
    # openbox sets _NET_SUPPORTING_WM_CHECK before it is ready to take windows on: a window
    # mapped in between may never show. Its start-up command runs once it is ready.
    openbox) openbox --startup "touch $GUI_TMP/wm.ready" >"$GUI_TMP/wm.log" 2>&1 & ;;
    evilwm)
        : >"$GUI_TMP/wm.ready"
        evilwm -fn fixed >"$GUI_TMP/wm.log" 2>&1 &
        ;;
    *) fail "unknown window manager $1" ;;
    esac
    x_track $!
    gui_poll gui_wm_ready || fail "$1 did not start: $(cat "$GUI_TMP/wm.log")"
}

# gui_start NAME COMMAND...: runs COMMAND in the background with its output in files named after
# NAME; sets GUI_PID.
gui_start() {
    x_start "$@"
    GUI_PID=$X_PID
}

gui_stderr() { cat "$(x_output "$1").err"; }

gui_alive() { kill -0 "$1" 2>/dev/null; }
gui_gone() { x_gone "$1"; }

# gui_wait_end PID [SECONDS]: waits for PID to end and sets GUI_CODE to its exit code, or to
# "timeout" if it still runs after SECONDS (default 5).
gui_wait_end() {
    x_wait_end "$@"
    GUI_CODE=$X_CODE
}

# gui_window CLASS: the id of a mapped window whose WM_CLASS class is CLASS, or nothing.
gui_window() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null | head -n 1; }

gui_has_window() { [ -n "$(gui_window "$1")" ]; }

# gui_wait_window CLASS: prints the id of the window once it is mapped; fails the test after 5 s.
gui_wait_window() {
    gui_poll gui_has_window "$1" || fail "no window of class $1 appeared"
    gui_window "$1"
}

gui_focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# The two ways the programs upload pictures to the X server: shm, from memory that the server
# shares (MIT-SHM, which Xvfb offers), or, where it is missing, XPutImage. For a test of one of
# them, gui_present MODE INTERPOSER chooses it and sets GUI_PRESENT_XVFB (options of gui_start_x)
# and GUI_PRESENT_ENV (env's arguments before the program's command): INTERPOSER, the library
# ShmInterposer.cpp, preloaded into the program, counts its uploads and takes shared memory away.
# MODE: shm, or the fallbacks no-server-shm (a server without MIT-SHM), shmget-refused and
# attach-refused (the server refuses the program's segment).
gui_present() {
    GUI_PRESENT=$1 GUI_PRESENT_XVFB=() GUI_PRESENT_ENV=()
    [ -f "$2" ] || fail "no interposer library at $2"
    GUI_PRESENT_ENV=(LD_PRELOAD="$2" SHM_INTERPOSER_COUNTS="$GUI_TMP/present.counts")
    case $1 in
    shm) ;;
    no-server-shm) GUI_PRESENT_XVFB=(-extension MIT-SHM) ;;
    shmget-refused) GUI_PRESENT_ENV+=(SHM_INTERPOSER_REFUSE=shmget) ;;
    attach-refused) GUI_PRESENT_ENV+=(SHM_INTERPOSER_REFUSE=attach) ;;
    *) fail "unknown way of presenting $1" ;;
    esac
}

# gui_segments_of PID: the ids of the shared memory segments that process PID made and that are
# still there.
gui_segments_of() { ipcs -m -p | awk -v pid="$1" '$3 == pid { print $1 }'; }
gui_no_segments_of() { [ -z "$(gui_segments_of "$1")" ]; }

# gui_present_check NAME PID: once the program that gui_present's MODE started (gui_start NAME,
# process PID) has ended: with shm every upload went through the shared memory, with a fallback
# every one through XPutImage, silently, and no segment that the program made is left (the server
# lets go of a client's segments as it notices its end).
gui_present_check() {
    local shm puts
    [ -z "$(gui_stderr "$1")" ] || fail "$GUI_PRESENT: the program wrote on stderr: $(gui_stderr "$1")"
    shift
    [ -s "$GUI_TMP/present.counts" ] || fail "the program ended without counting its uploads"
    shm=$(awk '$1 == "shm" { print $2 }' "$GUI_TMP/present.counts")
    puts=$(awk '$1 == "put" { print $2 }' "$GUI_TMP/present.counts")
    if [ "$GUI_PRESENT" = shm ]; then
        [ "$shm" -gt 0 ] && [ "$puts" = 0 ] ||
            fail "shm: $shm uploads from shared memory and $puts through XPutImage"
    else
        [ "$shm" = 0 ] && [ "$puts" -gt 0 ] ||
            fail "$GUI_PRESENT: $shm uploads from shared memory and $puts through XPutImage"
    fi
    gui_poll gui_no_segments_of "$1" ||
        fail "the program's shared memory is left behind: $(ipcs -m -p)"
}
