#!/bin/sh
# Runs one Windows program under Wine and passes its exit code through.
#
#   wine-run.sh [--bits 32|64] [--prefix DIR] PROGRAM [ARGUMENTS...]
#   wine-run.sh [--bits 32|64] [--prefix DIR] --server [WINESERVER ARGUMENTS...]
#   wine-run.sh [--bits 32|64] [--prefix DIR] --check
#
# --bits chooses the Wine (default $WINE_BITS, else 32): 32 runs 32-bit programs through
# /usr/bin/wine; 64 runs 64-bit programs through /usr/lib/wine/wine64 and wineserver64 directly,
# which work also where the kernel cannot execute 32-bit programs at all (/usr/bin/wine and
# wineboot go through the 32-bit loader whenever wine32 is installed). --server runs the prefix's
# wineserver of that kind (-k, -w); --check only prepares the prefix and reports whether programs
# of that kind run in it (exit 0), or why not (exit 3).
#
# The prefix (DIR, else $WINEPREFIX) is created on first use, under a lock, so that parallel test
# runs share it safely, and belongs to one kind of Wine: a prefix that the other kind prepared is
# refused. A Wine that cannot run 32-bit programs runs them as doing nothing and exiting 0, which
# would pass every test; a prefix is therefore only accepted once a program of its kind has been
# seen to return a chosen exit code.
#
# GLACIMO_NO_32BIT=1 makes this machine count as one that cannot execute 32-bit programs: every
# 32-bit run fails as it would there, before Wine starts.
set -eu

bits=${WINE_BITS:-32}
prefix=${WINEPREFIX:-}
while [ $# -gt 0 ]; do
    case $1 in
    --bits)
        bits=${2:-}
        shift 2
        ;;
    --prefix)
        prefix=${2:-}
        shift 2
        ;;
    *) break ;;
    esac
done
if [ -z "$prefix" ] || [ $# -lt 1 ] || { [ "$bits" != 32 ] && [ "$bits" != 64 ]; }; then
    echo "usage: wine-run.sh [--bits 32|64] [--prefix DIR] PROGRAM|--server|--check [ARGUMENTS...]" >&2
    exit 2
fi
case $prefix in
/*) ;;
*) prefix=$(pwd)/$prefix ;;
esac

export WINEPREFIX="$prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

fail() {
    echo "wine-run: $*" >&2
    exit 3
}

if [ "$bits" = 64 ]; then
    wine=/usr/lib/wine/wine64
    wineserver=/usr/lib/wine/wineserver64
    # Processes that Wine starts itself (wineboot's) take the same loader and server.
    export WINELOADER="$wine" WINESERVER="$wineserver"
    probe_cmd='C:\windows\system32\cmd.exe'
    install_hint="Install wine64."
else
    wine=wine
    wineserver=wineserver
    probe_cmd='C:\windows\syswow64\cmd.exe'
    install_hint="Install wine32:i386 (dpkg --add-architecture i386; apt-get install wine32:i386)."
fi

if [ "$1" = "--server" ]; then
    shift
    exec "$wineserver" "$@"
fi
if [ "$bits" = 32 ] && [ "${GLACIMO_NO_32BIT:-}" = 1 ]; then
    fail "32-bit programs are switched off on this machine (GLACIMO_NO_32BIT=1)."
fi

command -v "$wine" >/dev/null 2>&1 || fail "$wine is missing. $install_hint"

# The probe: the prefix's cmd.exe of this kind, asked to exit with 37.
check_probe() {
    set +e
    timeout 60 "$wine" "$probe_cmd" /c exit 37 </dev/null >/dev/null 2>&1
    code=$?
    set -e
    [ "$code" -eq 37 ] || fail "Wine cannot run $bits-bit programs here (probe exit code $code," \
        "expected 37). $install_hint Then remove $prefix."
}

prepare_prefix() {
    ready="$prefix/.glacimo-ready"
    if [ ! -f "$ready" ]; then
        mkdir -p "$(dirname "$prefix")"
        exec 9>"$prefix.lock"
        flock 9
        if [ ! -f "$ready" ]; then
            if [ ! -f "$prefix/system.reg" ]; then
                timeout 300 "$wine" wineboot -i </dev/null >/dev/null 2>&1 ||
                    fail "wineboot -i failed in $prefix: Wine cannot start $bits-bit programs here."
                timeout 120 "$wineserver" -w || true
            fi
            check_probe
            echo "$bits" >"$ready"
        fi
        flock -u 9
        exec 9>&-
    fi
    # Each kind of Wine keeps to its own prefixes.
    kind=$(cat "$ready")
    kind=${kind:-32} # marked before there were two kinds
    [ "$kind" = "$bits" ] || fail "$prefix belongs to $kind-bit Wine, not to $bits-bit Wine."
}

prepare_prefix
if [ "$1" = "--check" ]; then
    exit 0
fi
exec "$wine" "$@"
