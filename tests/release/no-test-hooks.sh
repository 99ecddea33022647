#!/bin/bash
# The Linux programs $@ carry no test or measurement hook: nothing in them reads the environment
# variables that only the benchmark builds listen to, and none of them holds a function that puts
# the process's state back to its start between runs, which only tests need (they do it in code
# of their own).
. "$(dirname "$0")/lib.sh"

[ $# -gt 0 ] || fail "no program given"
for program in "$@"; do
    [ -x "$program" ] || fail "$program is not an executable"
    if strings -a "$program" | grep -q 'GLACIMO_TICK_LOG'; then
        fail "$program reads GLACIMO_TICK_LOG: a benchmark build (-DGLACIMO_TICK_LOG=ON) is no release"
    fi
    hooks=$(nm -C "$program" | grep -E ' [TtWw] .*(ResetSceneState|RunTimeRandom::Restart)\(') &&
        fail "$program holds functions that only tests call: $hooks"
    echo "$program: no test hooks"
done
