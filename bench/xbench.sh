# shellcheck shell=bash
# Shared helpers of the X benchmarks (peers.sh, pacing.sh), sourced by each, over tests/x-lib.sh.
# Each run gets its own Xvfb (numbered by -displayfd), its own HOME and XDG_CONFIG_HOME, and ends
# everything it started, by PID, when it exits.

. "$(dirname "${BASH_SOURCE[0]}")/../tests/x-lib.sh"

# Where the system allows it, the run has network and mount namespaces of its own, so that the
# savers' single-instance guard and the X server's abstract socket, lock and keymap meet no other
# run's (the GUI tests do the same).
x_isolate glacimo-bench "$@"
x_begin glacimo-bench
export HOME="$X_DIR/home" XDG_CONFIG_HOME="$X_DIR/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/glacimo"
CLK_TCK=$(getconf CLK_TCK)

# xb_cpu_ticks PID: utime + stime of PID, in clock ticks. The command name, field 2, may hold
# blanks, so the fields are counted from its closing parenthesis.
xb_cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}

# xb_hwm_kib PID: the peak resident set of PID, in KiB.
xb_hwm_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

xb_settings() {
    local build
    for build in 1 2; do
        printf '[Glacimo]\nSpeed=%s\nPenguins=%s\n' "$1" "$2" \
            >"$XDG_CONFIG_HOME/glacimo/Nivalo$build.ini"
    done
}

xb_machine() {
    echo "Machine: $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p'), $(free -g | awk '/^Mem:/ { print $2 }') GB;" \
        "load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
}
