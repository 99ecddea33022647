#!/usr/bin/env bash
# Builds every target of every preset and runs every test: the Linux build with its GUI tests on
# Xvfb, the sanitizer build with the fuzz runs, and the Windows builds under Wine.
#
# The Windows tests run where this machine can run them. It finds out once whether it executes
# 32-bit Windows programs (scripts/wine-run.sh --check in the windows build's prefix), then:
#   - where it can, the windows suite (the shipped 32-bit .scr files) runs whole under 32-bit
#     Wine, and the windows64 suite under 64-bit Wine;
#   - where it cannot, it says so, every Windows test runs on the windows64 build under 64-bit
#     Wine, and of the windows suite the checks that run no Windows program (label wine excluded):
#     the .scr files' headers, imports, resources and manifest, the archive and the install.
# GLACIMO_NO_32BIT=1 makes the machine count as one that cannot execute 32-bit programs.
# A suite that cannot start, or runs no test, counts as failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test || exit 1
jobs=$(nproc)
status=0
started=$SECONDS
summary=()
for preset in linux asan windows windows64; do
    echo "=== $preset: configure and build"
    if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j "$jobs"; then
        echo "=== $preset: build failed" >&2
        summary+=("$preset: build failed")
    fi
done

echo "=== Can this machine run 32-bit Windows programs?"
if probe=$(scripts/wine-run.sh --bits 32 --prefix build/windows/wineprefix --check 2>&1); then
    windows_suite=(windows "" "all tests, 32-bit Wine")
    echo "=== Yes: the windows suite runs under 32-bit Wine and the windows64 suite under 64-bit Wine."
else
    windows_suite=(windows "-LE wine" "files and archive only: no 32-bit Wine here")
    echo "$probe"
    echo "=== No: this machine cannot run 32-bit Windows programs, so every Windows test runs on" \
        "the windows64 build under 64-bit Wine; of the windows suite only the checks of the" \
        "32-bit .scr files and the archive run, which execute no program."
fi

# run_suite PRESET CTEST-OPTIONS DESCRIPTION
run_suite() {
    local preset=$1 options=$2 what=$3 log="build/$1-ctest.log" line
    echo "=== $preset: tests ($what)"
    # shellcheck disable=SC2086 # the options are words
    ctest --preset "$preset" -j "$jobs" $options 2>&1 | tee "$log"
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1)
    summary+=("$preset ($what): ${line:-no test ran}")
}
run_suite linux "" "all tests"
run_suite asan "" "all tests"
run_suite "${windows_suite[@]}"
run_suite windows64 "" "all tests, 64-bit Wine"

echo
echo "=== Summary"
printf '%s\n' "${summary[@]}"
passed=0
failed=0
for s in "${summary[@]}"; do
    if [[ $s =~ ([0-9]+)%\ tests\ passed,\ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[2]))
        passed=$((passed + BASH_REMATCH[3] - BASH_REMATCH[2]))
    else
        # A build that failed, or a suite that ran no test.
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || status=1
echo "Took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s."
echo "$passed passed, $failed failed"
exit $status
