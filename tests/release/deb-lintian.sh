#!/bin/bash
# lintian finds neither an error nor a warning in the Debian package of the build directory $2;
# its other findings are printed. An override would be in the package, with its reason.
. "$(dirname "$0")/lib.sh"
deb_pack "$1" "$2" "$3"
lintian --fail-on error,warning --display-info --pedantic "$DEB" || fail "lintian: see above"
echo "PASS: lintian reports no error and no warning"
