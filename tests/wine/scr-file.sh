#!/bin/bash
# The .scr file $1 as shipped: a GUI program of $4 bits (32 for the shipped files, 64 for the test
# build) that imports system DLLs only (a program that needs libstdc++ or libwinpthread would not
# start where they are missing), with the fourteen bitmaps, a manifest that declares per-monitor
# DPI awareness and requests no execution level, its icon at five sizes in 32-bit colour, its
# edition's name as string 1, which the system's saver settings list it by, and no version
# resource.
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

# The icon: each size once, in 32-bit colour, the largest stored as PNG.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x -t 14 -n MAINICON -o "$work/icon.ico" "$scr" || fail "cannot extract MAINICON"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32 .*/\1/p')
[ "$(echo $sizes)" = "16 24 32 48 256" ] || fail "icon sizes in 32-bit colour: '$(icotool -l "$work/icon.ico")'"
wrestool -x --raw -t 3 -n 5 "$scr" | head -c 8 | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
    fail "the 256-pixel icon is not stored as PNG"
exit 0
