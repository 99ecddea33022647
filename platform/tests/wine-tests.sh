#!/bin/sh
# Builds the settings tests for Windows with mingw-w64 and runs them under Wine, against the real
# profile functions. For use while no cross-built CMake tree is at hand:
#   platform/tests/wine-tests.sh BUILD_DIR [32|64]
# 32 (the default) builds 32-bit programs for 32-bit Wine, 64 builds x86-64 ones for 64-bit Wine,
# which also runs where the machine cannot execute 32-bit programs. The Wine prefix is the run's
# own (BUILD_DIR/wineprefix-BITS, created on first use); its wineserver is stopped at the end.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bits=${2:-32}
case $bits in
32) cxx=i686-w64-mingw32-g++-posix ;;
64) cxx=x86_64-w64-mingw32-g++-posix ;;
*)
    echo "usage: wine-tests.sh BUILD_DIR [32|64]" >&2
    exit 2
    ;;
esac
out=$1/settings-win$bits
mkdir -p "$out"
gtest=/usr/src/googletest/googletest
flags="-std=c++20 -O1 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror"

[ -f "$out/gtest-all.o" ] || $cxx -std=c++20 -O1 -I$gtest/include -I$gtest \
    -c $gtest/src/gtest-all.cc -o "$out/gtest-all.o"
[ -f "$out/gtest_main.o" ] || $cxx -std=c++20 -O1 -I$gtest/include \
    -c $gtest/src/gtest_main.cc -o "$out/gtest_main.o"
objects=""
for source in platform/TIniFile.cpp platform/IntegerText.cpp platform/win32/TIniFileWin32.cpp \
    platform/tests/SettingsLocation.cpp; do
    object="$out/$(basename "$source" .cpp).o"
    $cxx $flags -I"$root" -I$gtest/include -c "$root/$source" -o "$object"
    objects="$objects $object"
done
for test in ProfileCasesTest TIniFileTest; do
    $cxx $flags -I"$root" -I$gtest/include -c "$here/$test.cpp" -o "$out/$test.o"
    $cxx -static -o "$out/$test.exe" "$out/$test.o" $objects "$out/gtest-all.o" "$out/gtest_main.o"
done

prefix=$1/wineprefix-$bits
wine_run() {
    "$root/scripts/wine-run.sh" --bits "$bits" --prefix "$prefix" "$@"
}
status=0
for test in ProfileCasesTest TIniFileTest; do
    wine_run "$out/$test.exe" || status=1
done
wine_run --server -k || true
exit $status
