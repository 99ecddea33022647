#!/bin/bash
# The single-instance guard shared by both builds, and preview mode, on a bare X server. The guard
# is a lock on a file in a folder of the user's own: $XDG_RUNTIME_DIR, or /tmp/glacimo-UID without
# it. Another user can neither hold it nor block it.
#   guard.sh PROGRAM1 PROGRAM2 PROBE
. "$(dirname "$0")/lib.sh"

PROGRAM1=$1 PROGRAM2=$2 PROBE=$3
RUNTIME=$XDG_RUNTIME_DIR
FALLBACK=/tmp/glacimo-$(id -u)

gui_start_x 800 600
xdotool mousemove 400 300

saver_windows() { xdotool search --onlyvisible --class '^TForm1$' 2>/dev/null | wc -l; }

# The fallback folder is the machine's own where the test has no private /tmp: leave it as found.
[ -e "$FALLBACK" ] && FALLBACK_FOUND=1 || FALLBACK_FOUND=
remove_fallback() { [ -n "$FALLBACK_FOUND" ] || rm -rf "$FALLBACK"; }

# use_env with|without: sets ENV to the command prefix that runs a program with the test's
# XDG_RUNTIME_DIR, or with none, so that the guard falls back to /tmp. Every prefix execs the
# program, so that a PID the test holds is the program's.
use_env() {
    case $1 in
    with) ENV=(env XDG_RUNTIME_DIR="$RUNTIME") ;;
    without) ENV=(env -u XDG_RUNTIME_DIR) ;;
    esac
}

# expect_quick_end NAME PROGRAM ARGS...: ends with exit code 0 within 2 s, silently.
expect_quick_end() {
    local name=$1
    shift
    gui_start "$name" "$@"
    gui_wait_end "$GUI_PID" 2
    [ "$GUI_CODE" = 0 ] || fail "$name: exit code $GUI_CODE"
    [ -z "$(gui_stderr "$name")" ] || fail "$name: printed $(gui_stderr "$name")"
}

# expect_saver_runs NAME with|without PROGRAM: the saver starts, shows its window, keeps running,
# and ends at a key with exit code 0.
expect_saver_runs() {
    local name=$1 program=$3 saver
    use_env "$2"
    gui_start "$name" "${ENV[@]}" "$program" /s
    saver=$GUI_PID
    gui_poll eval '(($(saver_windows) >= 1))' ||
        fail "$name: no saver window (running: $(gui_alive "$saver" && echo yes || echo no))"
    sleep 0.5
    gui_alive "$saver" || fail "$name: the saver ended by itself"
    xdotool key space
    gui_wait_end "$saver"
    [ "$GUI_CODE" = 0 ] || fail "$name: exit code $GUI_CODE"
}

# 1. Another user: its own instance, and its attempts at the guard's places, block nobody else.
OTHER=65534
if [ "$(id -u)" = 0 ]; then
    # The other user's own copies of the programs and a home of its own, where it can reach them.
    OTHER_HOME=$(mktemp -d /tmp/glacimo-other.XXXXXX)
    cp "$PROGRAM1" "$PROGRAM2" "$PROBE" "$OTHER_HOME/"
    chown -R "$OTHER:$OTHER" "$OTHER_HOME"
    AS_OTHER=(setpriv --reuid "$OTHER" --regid "$OTHER" --clear-groups env -u XDG_RUNTIME_DIR
        HOME="$OTHER_HOME" XDG_CONFIG_HOME="$OTHER_HOME/config")
    # Its own options dialog, which holds its own guard and stays open whatever has the focus.
    gui_start other-dialog "${AS_OTHER[@]}" "$OTHER_HOME/$(basename "$PROGRAM2")" /c
    other_dialog=$GUI_PID
    gui_wait_window TOKBottomDlg >/dev/null
    # The name of the abstract socket that an earlier guard used.
    gui_start other-abstract "${AS_OTHER[@]}" "$OTHER_HOME/$(basename "$PROBE")" abstract \
        "Glacimo-guard-$(id -u)"
    gui_poll grep -qs bound "$GUI_TMP/other-abstract.out" ||
        fail "the other user could not bind the old name: $(gui_stderr other-abstract)"
    # Our fallback folder, made first by the other user, open to all, with the lock file held.
    if [ -e "$FALLBACK" ]; then
        echo "NOTE: $FALLBACK exists already (no private /tmp): the other user cannot make it first"
    else
        "${AS_OTHER[@]}" mkdir -m 0777 "$FALLBACK" || fail "the other user could not make $FALLBACK"
        gui_start other-lock "${AS_OTHER[@]}" bash -c \
            'exec 9>"$1" && flock 9 && exec sleep 600' lock "$FALLBACK/Glacimo.lock"
        gui_poll eval '[ -e "$FALLBACK/Glacimo.lock" ]' || fail "the other user holds no lock"
    fi
    for env in with without; do
        for program in "$PROGRAM1" "$PROGRAM2"; do
            expect_saver_runs "beside the other user, $env XDG_RUNTIME_DIR" $env "$program"
        done
    done
    # Our own lock file, in our own folder, is out of the other user's reach.
    [ -e "$RUNTIME/Glacimo.lock" ] || fail "no lock file in XDG_RUNTIME_DIR: $(ls -la "$RUNTIME")"
    if "${AS_OTHER[@]}" flock -n "$RUNTIME/Glacimo.lock" true 2>/dev/null; then
        fail "the other user could lock our guard file"
    fi
    gui_alive "$other_dialog" || fail "the other user's dialog ended"
    for pid in "${X_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    remove_fallback
    rm -rf "$OTHER_HOME"
else
    # Without root no other user can be played; the same user's squatting of the old name and a
    # fallback folder that others may enter are what can be checked.
    echo "NOTE: not root: the other user's cases are replaced by the same user's attempts"
    gui_start abstract "$PROBE" abstract "Glacimo-guard-$(id -u)"
    gui_poll grep -qs bound "$GUI_TMP/abstract.out" || fail "could not bind the old name"
    if [ ! -e "$FALLBACK" ]; then
        mkdir -m 0755 "$FALLBACK"
        expect_saver_runs "open fallback folder" without "$PROGRAM1"
        rm -rf "$FALLBACK"
    fi
    expect_saver_runs "old name held" with "$PROGRAM2"
fi

# 2. While a saver of either build runs, every start of either build ends at once, showing
# nothing; with XDG_RUNTIME_DIR and with the fallback folder alike.
for env in with without; do
    use_env $env
    for first in "$PROGRAM1" "$PROGRAM2"; do
        gui_start running "${ENV[@]}" "$first" /s
        running=$GUI_PID
        gui_wait_window TForm1 >/dev/null
        for second in "$PROGRAM1" "$PROGRAM2"; do
            for mode in /s /c /p /a; do
                expect_quick_end "second $mode, $env" "${ENV[@]}" "$second" "$mode"
            done
        done
        [ "$(saver_windows)" = 1 ] || fail "$env: a second saver window appeared"
        xdotool key space
        gui_wait_end "$running"
        [ "$GUI_CODE" = 0 ] || fail "$env: the first saver: exit code $GUI_CODE"
    done
done
[ -n "$FALLBACK_FOUND" ] || [ "$(stat -c '%U %a' "$FALLBACK")" = "$(id -un) 700" ] ||
    fail "the fallback folder: $(stat -c '%U %a' "$FALLBACK")"

# 3. A saver killed outright leaves nothing that blocks the next start, of either build.
for env in with without; do
    use_env $env
    for pair in "$PROGRAM1 $PROGRAM2" "$PROGRAM2 $PROGRAM1"; do
        set -- $pair
        gui_start killed "${ENV[@]}" "$1" /s
        killed=$GUI_PID
        gui_wait_window TForm1 >/dev/null
        kill -9 "$killed"
        gui_wait_end "$killed"
        gui_poll eval '! gui_has_window TForm1' || fail "the killed saver's window stayed"
        gui_start next "${ENV[@]}" "$2" /s
        next=$GUI_PID
        gui_wait_window TForm1 >/dev/null
        xdotool key space
        gui_wait_end "$next"
        [ "$GUI_CODE" = 0 ] || fail "$env: the start after kill -9: exit code $GUI_CODE"
    done
done
remove_fallback

# 4. Preview mode ends at once, with no saver window anywhere and with one of another program.
expect_quick_end "preview alone" "$PROGRAM1" /p 1234
expect_quick_end "preview alone" "$PROGRAM2" /p 1234
gui_start probe "$PROBE" window TForm1
probe=$GUI_PID
gui_wait_window TForm1 >/dev/null
expect_quick_end "preview with a TForm1 window" "$PROGRAM1" /p 1234
expect_quick_end "preview with a TForm1 window" "$PROGRAM2" /p 1234
gui_alive "$probe" || fail "the other program's TForm1 window went"
echo "guard: all cases passed"
