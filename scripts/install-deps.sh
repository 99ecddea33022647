#!/usr/bin/env bash
# Installs on Debian 12 what one purpose needs and the machine lacks, with sudo unless run as root.
#
#   scripts/install-deps.sh run    build and run the Linux programs (scripts/run.sh)
#   scripts/install-deps.sh dist   the release archives as well (scripts/dist.sh)
#   scripts/install-deps.sh test   every test as well (scripts/test.sh); the default
#   scripts/install-deps.sh deb    only the Debian package (scripts/deb.sh)
#
# The packages are listed in scripts/packages/: run.txt, dist.txt, test.txt, deb.txt. Each of run,
# dist and test takes its own list and those of the purposes before it; deb takes its own alone.
# A package NAME:i386 adds the i386 architecture and is installed after all others: wine32
# upgrades a number of amd64 packages to versions that match its own.
set -euo pipefail
lists=$(cd "$(dirname "$0")/packages" && pwd)

case ${1:-test} in
run) sets=(run) ;;
dist) sets=(run dist) ;;
test) sets=(run dist test) ;;
deb) sets=(deb) ;;
*)
    echo "usage: $0 [run|dist|test|deb]" >&2
    exit 2
    ;;
esac

packages=()
for set in "${sets[@]}"; do
    while read -r line; do
        for p in ${line%%#*}; do
            packages+=("$p")
        done
    done <"$lists/$set.txt"
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
native=()
foreign=()
for p in "${missing[@]}"; do
    case $p in
    *:i386) foreign+=("$p") ;;
    *) native+=("$p") ;;
    esac
done
echo "Installing: ${missing[*]}"
if [ ${#foreign[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
install() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@"
}
[ ${#native[@]} -eq 0 ] || install "${native[@]}"
[ ${#foreign[@]} -eq 0 ] || install "${foreign[@]}"
