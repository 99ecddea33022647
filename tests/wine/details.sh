#!/bin/bash
# What Windows reads from each .scr through its own functions: the version resource that the
# file's Properties show under Details (version $1, the package's copyright line) and string 1,
# the name that the Screen Saver Settings list the saver by.
. "$(dirname "$0")/lib.sh"
version=$1
copyright=$(sed -n 's/^Copyright: *//p' "$(dirname "$0")/../../packaging/copyright" | head -n 1)

for b in 1 2; do
    got=$(probe details "$SCR_DIR/Glacimo$b.scr") || fail "build $b: $got"
    want="Glacimo$b screen saver|Glacimo|$version|$version|Copyright © $copyright|Glacimo$b"
    [ "$got" = "$want" ] || fail "build $b: '$got', expected '$want'"
done
