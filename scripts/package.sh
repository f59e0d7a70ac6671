#!/usr/bin/env bash
# Builds the Debian package dist/ledora_<version>_amd64.deb from a Release build of the
# programs (in build-deb/) and prints its path last. The package installs the program
# folder, read-only, in /usr/lib/ledora (marked as shared by every user, so each user's
# projects and settings go to ~/Ledora or $LEDORA_HOME), /usr/bin/ledora, the desktop
# file, the icons, the AppStream metainfo and the manual pages; it depends on the
# Debian packages of the libraries ledora links by name. lintian checks it at the end.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LEDORA_PACKAGE_BUILD_DIR:-$root/build-deb}"
dist="$root/dist"
linux="$root/resources/linux"

"$root/scripts/setup.sh" package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDORA_BUILD_TESTS=OFF \
    -DLEDORA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target ledora vudozur
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
architecture=$(dpkg --print-architecture)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
package="$stage/ledora"
program="$package/usr/lib/ledora"

# The program folder, stripped; what users make goes elsewhere.
DESTDIR="$package" cmake --install "$build" --prefix /usr/lib/ledora --strip >/dev/null
rmdir "$program/Projects"
echo "Installed for every user of this computer: each user's projects and settings go to ~/Ledora (or \$LEDORA_HOME)." \
    >"$program/shared-installation"
mkdir -p "$package/usr/bin"
ln -s ../lib/ledora/ledora "$package/usr/bin/ledora"

share="$package/usr/share"
install -D -m 644 "$linux/org.ledora.Ledora.desktop" "$share/applications/org.ledora.Ledora.desktop"
sed "s/@VERSION@/$version/" "$linux/org.ledora.Ledora.metainfo.xml" |
    install -D -m 644 /dev/stdin "$share/metainfo/org.ledora.Ledora.metainfo.xml"
install -D -m 644 "$root/resources/icons/ledora.svg" "$share/icons/hicolor/scalable/apps/org.ledora.Ledora.svg"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$share/icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$root/resources/icons/ledora.svg" \
        -o "$share/icons/hicolor/${size}x${size}/apps/org.ledora.Ledora.png"
done
mkdir -p "$share/man/man1" "$share/doc/ledora"
for page in ledora vudozur; do
    sed "s/@VERSION@/$version/" "$linux/$page.1" | gzip -9n >"$share/man/man1/$page.1.gz"
done
install -m 644 "$linux/copyright" "$share/doc/ledora/copyright"
install -D -m 644 "$linux/lintian-overrides" "$share/lintian/overrides/ledora"
{
    echo "ledora ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version."
    echo
    echo " -- The Ledora developers <dev@ledora.invalid>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}")"
} | gzip -9n >"$share/doc/ledora/changelog.gz"

# Owner-only permissions of the build tree are not what a package installs.
find "$package" -type d -exec chmod 755 {} +
find "$package" -type f -exec chmod 644 {} +
chmod 755 "$program/ledora" "$program/vudozur" "$program/ridediv.ivo"

# Run-time dependencies by package name, from the libraries ledora links. The viewer
# links the same Qt libraries (its Runtime copies serve packages built for computers
# without Qt).
shlibs="$stage/shlibs"
mkdir -p "$shlibs/debian"
printf 'Source: ledora\n\nPackage: ledora\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O -e"$program/ledora" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

installed_size=$(du -sk --exclude=DEBIAN "$package" | cut -f1)
mkdir -p "$package/DEBIAN"
cat >"$package/DEBIAN/control" <<CONTROL
Package: ledora
Version: $version
Architecture: $architecture
Maintainer: The Ledora developers <dev@ledora.invalid>
Installed-Size: $installed_size
Depends: $depends, qt6-qpa-plugins
Section: utils
Priority: optional
Homepage: https://ledora.org
Description: personal databases without programming
 Ledora makes small personal databases out of plain text: name a project,
 type its field list, pick its colours and text style, and run it. The record
 editor shows one record at a time with field labels beside a text box, pages
 through records, lists, searches and prints them, and gives each record a
 note, a money ledger, web links and a photo. Projects export to and import
 from CSV, print to PDF, and can be packaged with their own viewer for people
 who have no Ledora.
CONTROL
(cd "$package" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"

mkdir -p "$dist"
deb="$dist/ledora_${version}_${architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null

# Errors fail the build; warnings and notes are shown.
lintian_output=$(lintian --fail-on error "$deb" 2>&1) || {
    echo "$lintian_output" >&2
    echo "lintian found errors in $deb" >&2
    exit 1
}
[[ -n "$lintian_output" ]] && echo "$lintian_output" >&2
echo "$deb"
