#!/bin/bash
# The boxes of the real programs, password mode's and the settings file's write error, leave the
# user's HOME as they found it: no file or folder appears there, nor, for root, in /etc. (FLTK
# keeps preference files in ~/.fltk and /etc/fltk; root showing a box with a user's HOME would
# leave folders there that the user cannot write.)
#   box-home.sh PROGRAM...   each a glacimo1 or glacimo2, of any build
. "$(dirname "$0")/lib.sh"

# With settings in HOME, as a user has them; the folder is HOME's own.
unset XDG_CONFIG_HOME
[ -e /etc/fltk ] && ETC_FOUND=1 || ETC_FOUND=
# What a failing case made there goes with the test.
trap '[ -n "$ETC_FOUND" ] || rm -rf /etc/fltk; x_end' EXIT

# Every entry below HOME with its kind, mode, owner and size.
home_listing() { find "$HOME" -printf '%P %y %m %U:%G %s\n' | LC_ALL=C sort; }

# expect_untouched WHAT: HOME lists as before the case, and /etc/fltk is as it was.
expect_untouched() {
    [ "$(home_listing)" = "$BEFORE" ] ||
        fail "$1: HOME changed: $(diff <(echo "$BEFORE") <(home_listing) | tail -n +2)"
    [ -n "$ETC_FOUND" ] || [ ! -e /etc/fltk ] || fail "$1: /etc/fltk appeared"
}

# The box's window, by its caption (the program's name); its class is that of a window shown
# before it.
box_window() { xdotool search --onlyvisible --name "^glacimo$BUILD\$" 2>/dev/null | head -n 1; }

# close_box WHAT: presses Return in the box that the program shows.
close_box() {
    local box
    gui_poll eval '[ -n "$(box_window)" ]' || fail "$1: no box appeared"
    box=$(box_window)
    # On a bare server keys go to the window under the pointer.
    xdotool mousemove --window "$box" 10 10 sleep 0.2 key Return
    gui_poll eval '[ -z "$(box_window)" ]' || fail "$1: the box stayed"
}

gui_start_x 800 600
for program in "$@"; do
    [ -x "$program" ] || fail "no program $program"
    BUILD=${program##*glacimo}
    export HOME=$GUI_TMP/home-$BUILD-$RANDOM
    settings=$HOME/.config/glacimo/Nivalo$BUILD.ini
    mkdir -p "${settings%/*}"
    printf '[Glacimo]\nSpeed=2\nPenguins=4\n' >"$settings"
    chmod 0444 "$settings"
    BEFORE=$(home_listing)

    gui_start password "$program" /a 1
    close_box "$program /a 1"
    gui_wait_end "$GUI_PID"
    [ "$GUI_CODE" = 0 ] || fail "$program /a 1: exit code $GUI_CODE"
    expect_untouched "$program /a 1"

    # OK on a read-only settings file: the write error's box, and the dialog stays open.
    gui_start dialog "$program" /c
    dialog=$GUI_PID
    window=$(gui_wait_window TOKBottomDlg)
    xdotool mousemove --window "$window" 60 88 sleep 0.2 key Return
    close_box "$program /c, OK"
    gui_alive "$dialog" || fail "$program /c: the dialog ended at the write error"
    xdotool mousemove --window "$window" 60 88 sleep 0.2 key Escape 2>/dev/null
    xdotool keyup Escape
    gui_wait_end "$dialog"
    [ "$GUI_CODE" = 0 ] || fail "$program /c: exit code $GUI_CODE"
    expect_untouched "$program /c, the write error"
    echo "$program: HOME untouched by both boxes"
done
echo "PASS"
