#!/bin/bash
# A real install of the Debian package of the build directory $2 on this machine, as root:
# `apt-get install ./glacimo_….deb` puts every file of the package in place, the programs run
# from /usr/bin on an X server (deb-run.sh, with the probe $4 and the renderer $5), and
# `apt-get purge` leaves none of the package's files or folders behind. Skipped, with the
# reason, where it would not be safe or possible.
#
# The machine ends as it began, however the test ends: the package and whatever the install
# brought with it are purged. The test holds a lock across all build directories on the machine,
# and the lock file lists what an install in progress has brought, so that a run killed half way
# is undone by the next.
. "$(dirname "$0")/lib.sh"
root=$1
build=$2
version=$3
probe=$4
render=$5
lock=/run/lock/glacimo-deb-install.lock

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not running as root: the test installs the package into this machine's system"
command -v apt-get >/dev/null || skip "no apt-get on this machine"

deb_pack "$root" "$build" "$version"
# apt reads the package as its own unprivileged user.
chmod 755 "$work" "$work/out"

apt() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}
installed_packages() {
    dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" {print $2}' |
        LC_ALL=C sort
}
# Installed, or its configuration files kept.
is_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' glacimo 2>/dev/null) || return 1
    [ -n "$status" ] && [ "$status" != not-installed ]
}
# Purges the packages named in the lock file: what this run, or one killed before, installed.
undo() {
    local packages
    packages=$(cat "$lock")
    if [ -n "$packages" ]; then
        # shellcheck disable=SC2086 # one name a line
        apt purge $packages >"$work/undo.log" 2>&1 || {
            cat "$work/undo.log" >&2
            echo "FAIL: could not purge $packages" >&2
            return 1
        }
    fi
    : >"$lock"
}

exec 9>>"$lock"
flock -w 600 9 || fail "another run held $lock for 10 minutes"
trap 'undo; rm -rf "$work"' EXIT
undo || exit 1
is_installed && skip "glacimo is installed on this machine already: the test would replace and purge it"

# The paths of the package's entries that are not folders.
files=$(dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print $6}' | sed 's,^\.,,')
# The package's folders that are not there yet must be gone again after the purge.
new_folders=$(dpkg-deb -c "$DEB" | awk '$1 ~ /^d/ {print $6}' | sed 's,^\.,,; s,/$,,' |
    while read -r d; do [ -e "$d" ] || echo "$d"; done)
before=$(installed_packages)

echo "glacimo" >"$lock"
apt install "$DEB" >"$work/install.log" 2>&1 || fail "apt-get install failed: $(cat "$work/install.log")"
brought=$(LC_ALL=C comm -13 <(echo "$before") <(installed_packages))
echo "$brought" >"$lock"
echo "apt-get install ./glacimo_${version}_amd64.deb installed: $(tr '\n' ' ' <<<"$brought")"

[ "$(dpkg-query -W -f='${Status} ${Version}' glacimo)" = "install ok installed $version" ] ||
    fail "dpkg: $(dpkg-query -W -f='${Status} ${Version}' glacimo)"
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || fail "$path is not installed"
done <<<"$files"
for n in 1 2; do
    fltk=$(ldd /usr/bin/glacimo$n | awk '$1 == "libfltk.so.1.3" {print $3}')
    { [ -n "$fltk" ] && dpkg-query -S "$(realpath "$fltk")" | grep -q '^libfltk1\.3:'; } ||
        fail "/usr/bin/glacimo$n does not use Debian's libfltk1.3: $(ldd /usr/bin/glacimo$n)"
    # Where the XScreenSaver daemon looks for its savers.
    [ "$(readlink -f /usr/libexec/xscreensaver/glacimo$n)" = "/usr/bin/glacimo$n" ] ||
        fail "/usr/libexec/xscreensaver/glacimo$n does not lead to /usr/bin/glacimo$n"
done

bash "$root/tests/release/deb-run.sh" /usr/bin "$probe" "$render" ||
    fail "the installed programs do not run"

apt purge glacimo >"$work/purge.log" 2>&1 || fail "apt-get purge failed: $(cat "$work/purge.log")"
echo "$brought" | grep -vx glacimo >"$lock"
is_installed && fail "dpkg still knows glacimo: $(dpkg-query -W -f='${Status}' glacimo)"
info=$(ls /var/lib/dpkg/info/glacimo.* 2>/dev/null)
[ -z "$info" ] || fail "the purge left dpkg's records: $info"
while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then fail "the purge left $path"; fi
done <<<"$files"
while read -r path; do
    [ -z "$path" ] || [ ! -e "$path" ] || fail "the purge left the folder $path"
done <<<"$new_folders"
echo "PASS: installed, ran from /usr/bin, purged without a trace"
