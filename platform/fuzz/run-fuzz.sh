#!/bin/sh
# Runs the profile-file fuzzer: every input of the committed seed corpus (corpus/ beside this
# script) first, then inputs that it makes from them.
#
#   run-fuzz.sh FUZZER [libFuzzer options...]
#       The test command's run: a fixed seed, so that it makes the same inputs on every machine
#       and every run, and a finding never depends on luck. Give the number of inputs (-runs=N),
#       never a time: a slower machine would stop earlier.
#       What it learns goes to a temporary directory, removed afterwards unless the run failed.
#   run-fuzz.sh --explore FUZZER [libFuzzer options...]
#       A long run from a new random seed, to find what the fixed one never reaches: without
#       options, 2,000,000 inputs. What it learns stays in explore-corpus/ beside FUZZER, so that
#       the next run goes on from there; a failing input is kept in findings/ beside FUZZER.
#
# A failing input belongs in corpus/ once the fault is mended, so that every later run tries it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
explore=false
if [ "${1:-}" = --explore ]; then
    explore=true
    shift
fi
if [ $# -lt 1 ]; then
    echo "usage: run-fuzz.sh [--explore] FUZZER [libFuzzer options...]" >&2
    exit 2
fi
fuzzer=$1
shift

if $explore; then
    [ $# -gt 0 ] || set -- -runs=2000000
    out=$(cd "$(dirname "$fuzzer")" && pwd)
    work=$out/explore-corpus
    findings=$out/findings
    mkdir -p "$work" "$findings"
    set -- -seed=0 "$@"
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/glacimo-fuzz-XXXXXX")
    findings=$work
    # Without the operands of comparisons as words to try: they include addresses, which differ
    # from run to run and would lead each run its own way.
    set -- -seed=1 -use_cmp=0 "$@"
fi

status=0
# New inputs go to the first directory only: the seed corpus is read, never written.
"$fuzzer" -artifact_prefix="$findings/" -dict="$here/profile.dict" -print_final_stats=1 "$@" \
    "$work" "$here/corpus" || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzzer failed ($status); the failing input is in $findings" >&2
elif ! $explore; then
    rm -rf "$work"
fi
exit "$status"
