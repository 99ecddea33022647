#!/bin/bash
# The files for the X11 screen-saver hosts in $1/app/hosts: MATE's entries are clean under
# desktop-file-validate (its one hint, that Screensaver is no main menu category, is what every
# screen saver's entry gets) and run the program with --root; XScreenSaver's panels are
# well-formed, run the program with --root, and map a slider of the speed 1 to 6 and a spin box
# of the penguins 1 to 5, defaults 3 and 1, to --speed and --penguins. The applications menu's
# entries "Glacimo1 settings" and "Glacimo2 settings" are clean under desktop-file-validate, hints
# included, open the options dialog from the settings category, and show the icon "glacimo",
# whose pictures in $1/assets/icons are PNG files of each size that desktops use.
. "$(dirname "$0")/lib.sh"
hosts=$1/app/hosts

for n in 1 2; do
    entry=$hosts/glacimo$n.desktop
    out=$(desktop-file-validate --no-hints "$entry" 2>&1) || fail "glacimo$n.desktop: $out"
    [ -z "$out" ] || fail "glacimo$n.desktop: $out"
    grep -qx "Exec=glacimo$n --root" "$entry" || fail "glacimo$n.desktop: no Exec=glacimo$n --root"
    grep -qx "Categories=Screensaver;" "$entry" || fail "glacimo$n.desktop: not a screen saver"

    panel=$hosts/glacimo$n.xml
    xmllint --noout "$panel" || fail "glacimo$n.xml is not well-formed"
    [ "$(xmllint --xpath 'string(/screensaver/@name)' "$panel")" = "glacimo$n" ] ||
        fail "glacimo$n.xml names another program"
    [ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$panel")" = "--root" ] ||
        fail "glacimo$n.xml: the command is not --root"
    speed=$(xmllint --xpath 'concat(//number[@id="speed"]/@type, " ", //number[@id="speed"]/@arg,
        " ", //number[@id="speed"]/@low, " ", //number[@id="speed"]/@high, " ",
        //number[@id="speed"]/@default)' "$panel")
    [ "$speed" = "slider --speed % 1 6 3" ] || fail "glacimo$n.xml: speed is \"$speed\""
    penguins=$(xmllint --xpath 'concat(//number[@id="penguins"]/@type, " ",
        //number[@id="penguins"]/@arg, " ", //number[@id="penguins"]/@low, " ",
        //number[@id="penguins"]/@high, " ", //number[@id="penguins"]/@default)' "$panel")
    [ "$penguins" = "spinbutton --penguins % 1 5 1" ] ||
        fail "glacimo$n.xml: penguins is \"$penguins\""
    [ -n "$(xmllint --xpath 'string(/screensaver/_description)' "$panel" | tr -d '[:space:]')" ] ||
        fail "glacimo$n.xml has no description"
done
for n in 1 2; do
    entry=$hosts/glacimo$n-settings.desktop
    out=$(desktop-file-validate "$entry" 2>&1) || fail "glacimo$n-settings.desktop: $out"
    [ -z "$out" ] || fail "glacimo$n-settings.desktop: $out"
    for line in "Type=Application" "Name=Glacimo$n settings" "Exec=glacimo$n /c" "Icon=glacimo" \
        "Terminal=false"; do
        grep -qx "$line" "$entry" || fail "glacimo$n-settings.desktop has no $line"
    done
    grep -qx 'Categories=Settings;.*' "$entry" || fail "glacimo$n-settings.desktop is not in Settings"
done
for size in 16 24 32 48 256; do
    icon=$1/assets/icons/glacimo-$size.png
    [ "$(identify -format '%m %wx%h' "$icon" 2>&1)" = "PNG ${size}x$size" ] ||
        fail "$icon is not a PNG of ${size}x$size: $(identify "$icon" 2>&1)"
done
echo "PASS: host files"
