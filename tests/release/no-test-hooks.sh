#!/bin/bash
# The Linux programs $@ carry no test or measurement hook: nothing in them reads the environment
# variables that only the benchmark builds listen to.
. "$(dirname "$0")/lib.sh"

[ $# -gt 0 ] || fail "no program given"
for program in "$@"; do
    [ -x "$program" ] || fail "$program is not an executable"
    if strings -a "$program" | grep -q 'GLACIMO_TICK_LOG'; then
        fail "$program reads GLACIMO_TICK_LOG: a benchmark build (-DGLACIMO_TICK_LOG=ON) is no release"
    fi
    echo "$program: no test hooks"
done
