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

# gui_start_x WIDTH HEIGHT: a fresh X server; exports DISPLAY and sets GUI_XVFB.
gui_start_x() {
    x_start_xvfb "$1" "$2"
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
