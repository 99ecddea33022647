#!/bin/bash
# The Linux program's own options: --help and -h print the usage and --version the version on
# standard output, with nothing on standard error and exit code 0, without a display; the usage
# lists every switch of the hosted run's table, and every option that it lists is in the manual
# page. An unknown option starting with -- gets exactly one line on standard error naming it, and
# exit code 0.
#   command-line.sh PROGRAM BUILD VERSION MANPAGE SWITCHES
# SWITCHES prints the hosted run's switches, one a line, as the usage writes them.
. "$(dirname "$0")/lib.sh"

PROGRAM=$1 BUILD=$2 VERSION=$3 MANPAGE=$4 SWITCHES=$5
mapfile -t switches < <("$SWITCHES")
[ "${#switches[@]}" -gt 0 ] || fail "$SWITCHES lists no switch"

# run NAME ARGS...: the program without a display; sets CODE, and its output is in NAME.out/.err.
run() {
    local name=$1
    shift
    CODE=0
    env -u DISPLAY timeout 5 "$PROGRAM" "$@" >"$GUI_TMP/$name.out" 2>"$GUI_TMP/$name.err" || CODE=$?
}

for option in --help -h; do
    run "help$option" "$option"
    [ "$CODE" = 0 ] || fail "$option: exit code $CODE"
    [ ! -s "$GUI_TMP/help$option.err" ] || fail "$option wrote to stderr: $(cat "$GUI_TMP/help$option.err")"
    for want in "Usage: glacimo$BUILD " "/s" "/c" "${switches[@]}" "--version" \
        "\${XDG_CONFIG_HOME:-~/.config}/glacimo/Nivalo$BUILD.ini" "man glacimo$BUILD"; do
        grep -qF -- "$want" "$GUI_TMP/help$option.out" ||
            fail "$option does not say \"$want\": $(cat "$GUI_TMP/help$option.out")"
    done
done
cmp -s "$GUI_TMP/help--help.out" "$GUI_TMP/help-h.out" || fail "-h and --help differ"
for option in $(grep -oE -- '--[a-z-]+' "$GUI_TMP/help--help.out" | sort -u); do
    grep -qF -- "${option//-/\\-}" "$MANPAGE" || fail "the manual page does not mention $option"
done

run version --version
[ "$CODE" = 0 ] || fail "--version: exit code $CODE"
[ "$(cat "$GUI_TMP/version.out")" = "glacimo$BUILD $VERSION" ] ||
    fail "--version says \"$(cat "$GUI_TMP/version.out")\", not \"glacimo$BUILD $VERSION\""
[ ! -s "$GUI_TMP/version.err" ] || fail "--version wrote to stderr: $(cat "$GUI_TMP/version.err")"

# On a display, where the beep goes with it.
gui_start_x 320 240
gui_start bogus "$PROGRAM" --bogus
gui_wait_end "$GUI_PID"
[ "$GUI_CODE" = 0 ] || fail "--bogus: exit code $GUI_CODE"
[ "$(gui_stderr bogus | wc -l)" = 1 ] && gui_stderr bogus | grep -qF -- '"--bogus"' ||
    fail "--bogus: stderr is not one line naming it: $(gui_stderr bogus)"
[ ! -s "$GUI_TMP/bogus.out" ] || fail "--bogus wrote to stdout: $(cat "$GUI_TMP/bogus.out")"
echo "PASS: glacimo$BUILD --help, -h, --version and an unknown option"
