#!/bin/bash
# The .scr file $1 as shipped: a GUI program of $4 bits (32 for the shipped files, 64 for the test
# build) that imports system DLLs only (a program that needs libstdc++ or libwinpthread would not
# start where they are missing), with the fourteen bitmaps, a manifest that declares per-monitor
# DPI awareness and requests no execution level, its icon as one 32 x 32 picture in 16 colours
# with its mask, its edition's name as string 1, which the system's saver settings list it by,
# and no version resource.
#   scr-file.sh SCR OBJDUMP WINDRES BITS
set -u
scr=$1
objdump=$2
windres=$3
bits=$4
edition=$(basename "$scr" .scr)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headers=$("$objdump" -p "$scr") || fail "cannot read $scr"
case $bits in
32) magic=010b ;; # PE32
64) magic=020b ;; # PE32+
*) fail "no program of $bits bits" ;;
esac
grep -q "Magic.*$magic" <<<"$headers" || fail "not a $bits-bit program"
grep -q 'Subsystem.*Windows GUI' <<<"$headers" || fail "not a GUI program"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'a-z' 'A-Z' | sort -u)
echo "imports:" $imports
for dll in $imports; do
    case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | IMM32.DLL | MSVCRT.DLL) ;;
    *) fail "imports $dll" ;;
    esac
done

resources=$("$windres" -i "$scr" -O rc 2>/dev/null) || fail "cannot read the resources"
for name in BACK LOGO P0 P1 P2 P3 P4 P5 M0 M1 M2 M3 M4 M5; do
    grep -q "^\"$name\" 2 " <<<"$resources" || fail "no bitmap $name"
done
grep -q '^"MAINICON" 14 ' <<<"$resources" || fail "no MAINICON"
grep -q '^1 24 ' <<<"$resources" || fail "no manifest"
grep -q 'PerMonitorV2, PerMonitor' <<<"$resources" || fail "the manifest declares no per-monitor DPI awareness"
grep -q 'true/pm' <<<"$resources" || fail "the manifest has no dpiAware fallback"
if grep -qi 'requestedExecutionLevel\|trustInfo' <<<"$resources"; then
    fail "the manifest requests an execution level"
fi

strings=$(sed -n '/^STRINGTABLE/,/^END/p' <<<"$resources")
grep -qx "  1, \"$edition\"" <<<"$strings" || fail "string 1 is not $edition: $strings"

versions=$(wrestool -l -t 16 "$scr") || fail "wrestool cannot list the resources"
[ -z "$versions" ] || fail "the program carries a version resource: $versions"

# The icon: one picture, 32 x 32 in 16 colours (icotool lists it with its 16-entry table).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x -t 14 -n MAINICON -o "$work/icon.ico" "$scr" || fail "cannot extract MAINICON"
pictures=$(icotool -l "$work/icon.ico")
[ "$pictures" = "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ] ||
    fail "MAINICON is not one 32 x 32 picture in 16 colours: '$pictures'"
exit 0
