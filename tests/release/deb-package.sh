#!/bin/bash
# The Debian package of the build directory $2 (a GLACIMO_DEBIAN_PACKAGE build), version $3:
# exactly its files with their modes and owner, its control fields, the manual pages, changelog,
# copyright and the screen-saver hosts' files as in the source tree $1, and programs that link
# Debian's shared FLTK.
. "$(dirname "$0")/lib.sh"
root=$1
build=$2
version=$3
deb_pack "$root" "$build" "$version"

# Mode, owner and path of each entry, and where a link points.
entries=$(dpkg-deb -c "$DEB" | awk '{ print $1, $2, $6 ($7 == "->" ? " -> " $8 : "") }')
expect_list "glacimo_${version}_amd64.deb" "$entries" \
    "drwxr-xr-x root/root ./usr/" \
    "drwxr-xr-x root/root ./usr/bin/" \
    "-rwxr-xr-x root/root ./usr/bin/glacimo1" \
    "-rwxr-xr-x root/root ./usr/bin/glacimo2" \
    "-rwxr-xr-x root/root ./usr/bin/glacimo-xscreensaver" \
    "drwxr-xr-x root/root ./usr/libexec/" \
    "drwxr-xr-x root/root ./usr/libexec/xscreensaver/" \
    "lrwxrwxrwx root/root ./usr/libexec/xscreensaver/glacimo1 -> ../../bin/glacimo1" \
    "lrwxrwxrwx root/root ./usr/libexec/xscreensaver/glacimo2 -> ../../bin/glacimo2" \
    "drwxr-xr-x root/root ./usr/share/" \
    "drwxr-xr-x root/root ./usr/share/applications/" \
    "-rw-r--r-- root/root ./usr/share/applications/glacimo1-settings.desktop" \
    "-rw-r--r-- root/root ./usr/share/applications/glacimo2-settings.desktop" \
    "drwxr-xr-x root/root ./usr/share/applications/screensavers/" \
    "-rw-r--r-- root/root ./usr/share/applications/screensavers/glacimo1.desktop" \
    "-rw-r--r-- root/root ./usr/share/applications/screensavers/glacimo2.desktop" \
    "drwxr-xr-x root/root ./usr/share/doc/" \
    "drwxr-xr-x root/root ./usr/share/doc/glacimo/" \
    "-rw-r--r-- root/root ./usr/share/doc/glacimo/changelog.gz" \
    "-rw-r--r-- root/root ./usr/share/doc/glacimo/copyright" \
    "drwxr-xr-x root/root ./usr/share/icons/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/16x16/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/16x16/apps/" \
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/glacimo.png" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/24x24/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/24x24/apps/" \
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/glacimo.png" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/32x32/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/32x32/apps/" \
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/glacimo.png" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/apps/" \
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/glacimo.png" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/" \
    "drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/apps/" \
    "-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/glacimo.png" \
    "drwxr-xr-x root/root ./usr/share/man/" \
    "drwxr-xr-x root/root ./usr/share/man/man1/" \
    "-rw-r--r-- root/root ./usr/share/man/man1/glacimo-xscreensaver.1.gz" \
    "drwxr-xr-x root/root ./usr/share/man/man6/" \
    "-rw-r--r-- root/root ./usr/share/man/man6/glacimo1.6.gz" \
    "-rw-r--r-- root/root ./usr/share/man/man6/glacimo2.6.gz" \
    "drwxr-xr-x root/root ./usr/share/xscreensaver/" \
    "drwxr-xr-x root/root ./usr/share/xscreensaver/config/" \
    "-rw-r--r-- root/root ./usr/share/xscreensaver/config/glacimo1.xml" \
    "-rw-r--r-- root/root ./usr/share/xscreensaver/config/glacimo2.xml"

field() { dpkg-deb -f "$DEB" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package glacimo
expect_field Version "$version"
expect_field Architecture amd64
expect_field Section x11
expect_field Priority optional
expect_field Suggests "xscreensaver | xsecurelock | mate-screensaver"
[[ $(field Maintainer) =~ ^[A-Z][^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] ||
    fail "Maintainer \"$(field Maintainer)\" is not a name and an address"
[[ $(field Homepage) =~ ^https:// ]] || fail "Homepage \"$(field Homepage)\""
[ "$(field Description | head -n 1)" = "$(head -n 1 "$root/packaging/description")" ] ||
    fail "the description's first line is \"$(field Description | head -n 1)\""
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description: $(field Description)"
# Depends as dpkg-shlibdeps computes it: the libraries' packages, never a development package.
depends=$(field Depends)
for package in libc6 libstdc++6 libfltk1.3 libx11-6 libxi6; do
    [[ ", $depends," =~ ,\ "$package"\ \(\>=\ [^\)]+\), ]] ||
        fail "Depends \"$depends\" has no versioned $package"
done
[[ $depends != *-dev* ]] || fail "Depends names a development package: $depends"
# And the fonts that the programs ask for by name: no library brings them.
for package in fonts-ipafont-gothic fonts-liberation2; do
    [[ ", $depends," =~ ,\ "$package", ]] || fail "Depends \"$depends\" has no $package"
done

dpkg-deb -x "$DEB" "$work/root"
doc=$work/root/usr/share/doc/glacimo
for build in 1 2; do
    zcat "$work/root/usr/share/man/man6/glacimo$build.6.gz" | cmp -s - "$root/docs/man/glacimo$build.6" ||
        fail "glacimo$build.6.gz is not the manual page"
    cmp -s "$work/root/usr/share/xscreensaver/config/glacimo$build.xml" "$root/app/hosts/glacimo$build.xml" ||
        fail "glacimo$build.xml is not app/hosts/glacimo$build.xml"
    cmp -s "$work/root/usr/share/applications/screensavers/glacimo$build.desktop" \
        "$root/app/hosts/glacimo$build.desktop" ||
        fail "glacimo$build.desktop is not app/hosts/glacimo$build.desktop"
    cmp -s "$work/root/usr/share/applications/glacimo$build-settings.desktop" \
        "$root/app/hosts/glacimo$build-settings.desktop" ||
        fail "glacimo$build-settings.desktop is not app/hosts/glacimo$build-settings.desktop"
    readelf -d "$work/root/usr/bin/glacimo$build" | grep -q 'NEEDED.*\[libfltk\.so\.1\.3\]' ||
        fail "glacimo$build does not link the shared FLTK: $(readelf -d "$work/root/usr/bin/glacimo$build")"
done
cmp -s "$work/root/usr/bin/glacimo-xscreensaver" "$root/app/hosts/glacimo-xscreensaver" ||
    fail "glacimo-xscreensaver is not app/hosts/glacimo-xscreensaver"
zcat "$work/root/usr/share/man/man1/glacimo-xscreensaver.1.gz" |
    cmp -s - "$root/docs/man/glacimo-xscreensaver.1" || fail "glacimo-xscreensaver.1.gz is not its manual page"
for size in 16 24 32 48 256; do
    cmp -s "$work/root/usr/share/icons/hicolor/${size}x$size/apps/glacimo.png" \
        "$root/assets/icons/glacimo-$size.png" || fail "the ${size}x$size icon is not assets/icons/glacimo-$size.png"
done
zcat "$doc/changelog.gz" | cmp -s - "$root/packaging/changelog" || fail "changelog.gz is not packaging/changelog"
[ "$(dpkg-parsechangelog -l "$root/packaging/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not version $version"
cmp -s "$doc/copyright" "$root/packaging/copyright" || fail "copyright is not packaging/copyright"
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
echo "PASS: glacimo_${version}_amd64.deb holds exactly its files; Depends: $depends"
