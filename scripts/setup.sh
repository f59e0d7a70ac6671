#!/usr/bin/env bash
# Installs the Debian packages Ledora needs to build, run and test.
# Quick and silent when everything is already there.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache pkg-config patchelf
    qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev googletest
    fonts-dejavu-core
    syncthing poppler-utils makeself
)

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
