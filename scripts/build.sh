#!/usr/bin/env bash
# Configures (once) and builds Ledora into build/; the runnable program folder is build/program/.
# On the supported system (Debian 12) the code builds without a single warning, so any
# warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LEDORA_BUILD_DIR:-$root/build}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDORA_WARNINGS_AS_ERRORS=ON
elif ! grep -q '^LEDORA_WARNINGS_AS_ERRORS:BOOL=ON$' "$build/CMakeCache.txt"; then
    cmake -B "$build" -DLEDORA_WARNINGS_AS_ERRORS=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
