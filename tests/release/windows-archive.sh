#!/bin/bash
# scripts/dist.sh packs the Windows archive of the build directory BUILD.
#   windows-archive.sh files ROOT BUILD VERSION OBJDUMP WINDRES
#       exactly the two .scr files and the install text with Windows line ends, in one folder of
#       the archive's name; the .scr files as shipped pass the checks of tests/wine/scr-file.sh as
#       32-bit programs. Nothing runs a Windows program.
#   windows-archive.sh frames ROOT BUILD VERSION RENDER
#       the .scr files as shipped show under Wine exactly the frames that the renderer writes
#       (tests/wine/screenshot.sh, with the Wine test environment).
. "$(dirname "$0")/lib.sh"
mode=$1
root=$2
build=$3
version=$4
name=Glacimo-$version-windows

"$root/scripts/dist.sh" --windows "$build" --out "$work/out" >/dev/null || fail "dist.sh failed"
archive=$work/out/$name.zip
[ -f "$archive" ] || fail "no $name.zip: $(ls "$work/out")"
unzip -q "$archive" -d "$work" || fail "cannot unpack $name.zip"

case $mode in
files)
    objdump=$5
    windres=$6
    expect_list "$name.zip" "$(unzip -Z1 "$archive")" "$name/" \
        "$name/Glacimo1.scr" "$name/Glacimo2.scr" "$name/INSTALL.txt"
    for n in 1 2; do
        bash "$root/tests/wine/scr-file.sh" "$work/$name/Glacimo$n.scr" "$objdump" "$windres" 32 ||
            fail "Glacimo$n.scr as shipped"
    done
    text=$work/$name/INSTALL.txt
    [ "$(grep -c $'\r$' "$text")" -eq "$(wc -l <"$text")" ] || fail "INSTALL.txt has lines without CR"
    tr -d '\r' <"$text" | cmp -s - "$root/docs/install/INSTALL-windows.txt" ||
        fail "INSTALL.txt is not the Windows install text"
    grep -q "Glacimo $version" "$text" || fail "INSTALL.txt names another version"
    ;;
frames)
    render=$5
    for n in 1 2; do
        SCR_DIR=$work/$name bash "$root/tests/wine/screenshot.sh" "$n" "$render" ||
            fail "Glacimo$n.scr as shipped does not show the rendered frames"
    done
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
