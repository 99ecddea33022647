#!/bin/bash
# `cmake --install` of the build directory $1 puts exactly the files $2... under its prefix. A
# symbolic link among them must lead, relatively, to a program installed beside it.
. "$(dirname "$0")/lib.sh"
build=$1
shift
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
expect_list "the install" "$(cd "$work/prefix" && find . ! -type d | sed 's,^\./,,')" "$@"
while IFS= read -r link; do
    target=$(readlink "$link")
    [[ "$target" != /* ]] || fail "$link leads to the absolute path $target"
    resolved=$(readlink -f "$link")
    [[ "$resolved" == "$work/prefix/bin/"* && -x "$resolved" ]] ||
        fail "$link leads to $target, not to an installed program"
done < <(find "$work/prefix" -type l)
