#!/bin/bash
# The helper $1 (glacimo-xscreensaver) adds "Glacimo1" and "Glacimo2" at the top of the programs:
# list in ~/.xscreensaver and changes nothing else: in a file without them, with one of them (on
# or off), with an empty list, with an entry on the programs: line itself, and without a list,
# which gets the daemon's defaults; a second run changes nothing. Without the file it writes one
# from the defaults; without defaults it fails and writes nothing. A link stays a link, a file's
# mode stays, and root is refused. Under root the cases run as nobody.
#   xscreensaver-helper.sh HELPER
. "$(dirname "$0")/lib.sh"
helper=$1

chmod 0711 "$work"
home=$work/home
defaults=$work/XScreenSaver
mkdir "$home"
printf '%s\n' '*mode:		random' '*programs:	\' '		maze --root	\n\' \
    '- GL:		superquadrics --root	\n' '*timeout:	0:10:00' >"$defaults"
AS_USER=()
if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$home"
    AS_USER=(setpriv --reuid 65534 --regid 65534 --clear-groups)
fi
helper() { "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$home" sh "$helper" "$@"; }

# The entry lines as the helper writes them; "last" ends the list.
e1=$'  "Glacimo1"\t\tglacimo1 --root\t\t\t\t    \\n\\'
e2=$'  "Glacimo2"\t\tglacimo2 --root\t\t\t\t    \\n\\'
list=$'programs:\t\\\n'"$e1"$'\n'"$e2"$'\n\t\tmaze --root\t\\n\\\n- GL:\t\tsuperquadrics --root\t\\n'

# expect CASE CONTENT: ~/.xscreensaver holds exactly CONTENT and a newline.
expect() {
    [ "$(cat "$home/.xscreensaver")" = "$2" ] ||
        fail "$1: the file is$(echo; cat -A "$home/.xscreensaver")$(echo; echo 'instead of'; cat -A <<<"$2")"
}

# case NAME BEFORE AFTER: the helper turns BEFORE into AFTER, then leaves it alone.
case_() {
    local name=$1
    printf '%s\n' "$2" >"$home/.xscreensaver"
    chown --reference="$home" "$home/.xscreensaver"
    helper --defaults "$defaults" >"$work/out" 2>&1 || fail "$name: $(cat "$work/out")"
    expect "$name" "$3"
    cp "$home/.xscreensaver" "$work/first"
    helper --defaults "$defaults" >"$work/out" 2>&1 || fail "$name, again: $(cat "$work/out")"
    grep -q 'nothing changed' "$work/out" || fail "$name, again: $(cat "$work/out")"
    cmp -s "$work/first" "$home/.xscreensaver" || fail "$name: a second run changed the file"
}

keys=$'mode:\t\tone\nselected:\t3'
tail=$'\npointerHysteresis:\t10'
case_ "a list without them" "$keys"$'\nprograms:\t\\\n\t\tmaze -root\t\\n\\\n\t\tflame -root\t\\n'"$tail" \
    "$keys"$'\nprograms:\t\\\n'"$e1"$'\n'"$e2"$'\n\t\tmaze -root\t\\n\\\n\t\tflame -root\t\\n'"$tail"
case_ "glacimo1 there, off" $'programs:\t\\\n-\t\t/usr/bin/glacimo1 -root\t\\n' \
    $'programs:\t\\\n'"$e2"$'\n-\t\t/usr/bin/glacimo1 -root\t\\n'
case_ "an empty list" $'programs:\n'"$keys" \
    $'programs:\t\t\t\t\t\t\t\t      \\\n'"$e1"$'\n'"${e2%\\}"$'\n'"$keys"
case_ "an entry on the programs: line" $'programs: maze -root \\n\\\n\tflame -root \\n' \
    $'programs:\t\t\t\t\t\t\t\t      \\\n'"$e1"$'\n'"$e2"$'\n\t\t  maze -root \\n\\\n\tflame -root \\n'
case_ "no list" "$keys" "$keys"$'\n\n'"$list"

# No file: the daemon's defaults with the entries; none to be found: an error, and no file.
rm "$home/.xscreensaver"
helper --defaults "$defaults" >"$work/out" 2>&1 || fail "no file: $(cat "$work/out")"
expect "no file" "$list"
rm "$home/.xscreensaver"
! helper --defaults "$work/none" >"$work/out" 2>&1 || fail "no defaults: it succeeded"
[ ! -e "$home/.xscreensaver" ] || fail "no defaults: it wrote $(cat "$home/.xscreensaver")"
[ -z "$(ls -A "$home")" ] || fail "no defaults: it left $(ls -A "$home")"

# A link into another folder stays a link, and the file keeps its mode.
mkdir "$home/dotfiles"
printf 'programs:\t\\\n\t\tmaze -root\t\\n\n' >"$home/dotfiles/xscreensaver"
chmod 640 "$home/dotfiles/xscreensaver"
ln -s dotfiles/xscreensaver "$home/.xscreensaver"
chown -R --reference="$home" "$home/dotfiles"
chown -h --reference="$home" "$home/.xscreensaver"
helper --defaults "$defaults" >"$work/out" 2>&1 || fail "a link: $(cat "$work/out")"
[ -L "$home/.xscreensaver" ] || fail "a link: it is no link any more"
expect "a link" $'programs:\t\\\n'"$e1"$'\n'"$e2"$'\n\t\tmaze -root\t\\n'
[ "$(stat -c %a "$home/dotfiles/xscreensaver")" = 640 ] ||
    fail "a link: the mode is $(stat -c %a "$home/dotfiles/xscreensaver")"
[ "$(ls -A "$home/dotfiles")" = xscreensaver ] || fail "a link: it left $(ls -A "$home/dotfiles")"

if [ "$(id -u)" = 0 ]; then
    ! HOME=$home sh "$helper" --defaults "$defaults" >"$work/out" 2>&1 || fail "root: it ran"
    grep -q 'not as root' "$work/out" || fail "root: $(cat "$work/out")"
fi
echo "PASS: glacimo-xscreensaver"
