#!/usr/bin/env bash
# build.sh [--programs]
# Configures (once) and builds Ledora into build/; the runnable program folder is
# build/program/. With --programs only the two programs are built (no tests, no
# benchmarks, no GoogleTest needed); without it, everything.
# On the supported system (Debian 12) the code builds without a single warning, so any
# warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LEDORA_BUILD_DIR:-$root/build}"
programs_only=false
[[ "${1:-}" == "--programs" ]] && programs_only=true

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    tests=ON
    $programs_only && tests=OFF
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEDORA_WARNINGS_AS_ERRORS=ON \
        -DLEDORA_BUILD_TESTS=$tests
else
    settings=()
    grep -q '^LEDORA_WARNINGS_AS_ERRORS:BOOL=ON$' "$build/CMakeCache.txt" || settings+=(-DLEDORA_WARNINGS_AS_ERRORS=ON)
    # A build tree made for the programs alone gets the tests when they are asked for.
    if ! $programs_only && grep -q '^LEDORA_BUILD_TESTS:BOOL=OFF$' "$build/CMakeCache.txt"; then
        settings+=(-DLEDORA_BUILD_TESTS=ON)
    fi
    if [[ ${#settings[@]} -gt 0 ]]; then
        cmake -B "$build" "${settings[@]}" >/dev/null
    fi
fi
if $programs_only; then
    cmake --build "$build" --parallel "$(nproc)" --target ledora vudozur
else
    cmake --build "$build" --parallel "$(nproc)"
fi
