#!/usr/bin/env bash
# setup.sh [run|test|package]
# Installs the Debian packages Ledora needs: to build and run the programs (run), to
# build and run every test and benchmark as well (test, the default), or to build the
# Debian package (package). Quick and silent when everything is already there.
set -euo pipefail

run_packages=(
    cmake ninja-build g++ ccache pkg-config patchelf
    qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev qt6-translations-l10n
    fonts-dejavu-core
)
test_packages=(
    libgtest-dev libgmock-dev googletest
    syncthing poppler-utils makeself
)
package_packages=(
    dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
)

case "${1:-test}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
    *) echo "usage: setup.sh [run|test|package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo_cmd=()
elif command -v sudo >/dev/null; then
    sudo_cmd=(sudo)
else
    echo "These packages are missing and I am not root: ${missing[*]}" >&2
    exit 1
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
