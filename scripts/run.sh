#!/usr/bin/env bash
# Builds Ledora, installs it into the user's program folder and starts it from there.
# The program folder is ~/Ledora unless LEDORA_HOME names another one; it holds the
# user's projects and settings, so it lives outside the build tree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LEDORA_BUILD_DIR:-$root/build}"
program_folder="${LEDORA_HOME:-$HOME/Ledora}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cmake --install "$build" --prefix "$program_folder" >/dev/null

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Ledora is installed in $program_folder, but there is no display to show it on." >&2
    echo "Run this from a desktop session (or under xvfb-run)." >&2
    exit 2
fi
exec "$program_folder/ledora"
