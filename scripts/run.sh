#!/usr/bin/env bash
# Builds the programs, installs them (stripped) into the user's program folder and
# starts ledora from there. The program folder is ~/Ledora unless LEDORA_HOME names
# another one; it holds the user's projects and settings, so it lives outside the build
# tree. Only what building and running the programs needs is installed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LEDORA_BUILD_DIR:-$root/build}"
program_folder="${LEDORA_HOME:-$HOME/Ledora}"

"$root/scripts/setup.sh" run
"$root/scripts/build.sh" --programs
cmake --install "$build" --prefix "$program_folder" --strip >/dev/null

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Ledora is installed in $program_folder, but there is no display to show it on." >&2
    echo "Run this from a desktop session, or under a virtual display:" >&2
    echo "  sudo apt-get install xvfb && xvfb-run scripts/run.sh" >&2
    exit 2
fi
exec "$program_folder/ledora"
