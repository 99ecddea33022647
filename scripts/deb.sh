#!/usr/bin/env bash
# Builds the Debian package glacimo_<version>_amd64.deb by itself, on a Debian 12 machine: installs
# what that needs and the machine lacks (scripts/packages/deb.txt, with sudo unless run as root;
# no Windows toolchain, no test tools), builds the package's programs in build/deb (Debian's
# shared FLTK, hardened; GLACIMO_DEBIAN_PACKAGE=ON, cmake/Package.cmake) and packs the package
# into build/dist/, whose path it prints last. Then:
#   sudo apt install ./build/dist/glacimo_<version>_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" deb
cmake -S "$root" -B "$root/build/deb" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLACIMO_BACKENDS=fltk -DGLACIMO_TESTS=OFF -DGLACIMO_DEBIAN_PACKAGE=ON >/dev/null
cmake --build "$root/build/deb"
"$root/scripts/dist.sh" --deb "$root/build/deb" --out "$root/build/dist"
