#!/usr/bin/env bash
# Builds the plain C++ libraries and their tests for 64-bit Windows with mingw-w64 into
# build-windows/ and runs them under Wine (no display, no window, Wine's own messages
# off). The Wine prefix lives in the build tree; setting it up the first time takes
# Wine about half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
[ -n "${CI:-}" ] && werror=ON
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELMORA_WERROR="$werror" \
    "${launcher[@]}" >/dev/null
cmake --build build-windows --parallel "$(nproc)"

# One Wine server for the whole run instead of one per test program.
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all DISPLAY=
export WINEDLLOVERRIDES="mscoree,mshtml="
status=0
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
