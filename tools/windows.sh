#!/usr/bin/env bash
# Velmora for 64-bit Windows, built here and tested under Wine:
#   1. Qt for Windows from Debian's own qt6-base and qt6-charts sources
#      (tools/qt-windows.sh; built once, then taken from its cache outside the clone);
#   2. the whole program, its tests and the NSIS installer cross-built with mingw-w64
#      into build-windows/ (velmora-<version>-setup.exe);
#   3. every test suite run under Wine (no display: the window tests on Qt's offscreen
#      platform);
#   4. the installer tried as a user would (tools/windows-installer-test.sh).
# Without a Qt for Windows (VELMORA_WINDOWS_CORE_ONLY=1) only the plain C++ libraries and
# their tests are built and run.
# Needs the native build in build/ (tools/setup.sh) for the starter-file tool; builds that
# one target itself when build/ is configured.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
[ -n "${CI:-}" ] && werror=ON
options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
    -DVELMORA_WERROR="$werror")
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD"
fi
if [ -z "${VELMORA_WINDOWS_CORE_ONLY:-}" ]; then
    # The starter record files are written by a tool of this machine's build.
    make_refdata=$PWD/build/tools/refdata/velmora_make_refdata
    if [ ! -x "$make_refdata" ]; then
        if [ -f build/build.ninja ]; then
            cmake --build build --target velmora_make_refdata
        else
            echo "windows: run tools/setup.sh first: it builds velmora_make_refdata, which this build runs" >&2
            exit 1
        fi
    fi
    qt_prefixes=$(tools/qt-windows.sh | tail -n 2)
    qt=$(head -n 1 <<<"$qt_prefixes")
    charts=$(sed -n 2p <<<"$qt_prefixes")
    # An empty second line: no Qt Charts for Windows, the plots are left out.
    options+=(-DVELMORA_QT_WINDOWS="$qt${charts:+;$charts}"
        -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$charts"
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        -DVELMORA_CORE_ONLY=OFF -DVELMORA_HOST_MAKE_REFDATA="$make_refdata")
else
    options+=(-DVELMORA_CORE_ONLY=ON)
fi
start=$(date +%s)
cmake -S . -B build-windows -G Ninja "${options[@]}" >/dev/null
cmake --build build-windows --parallel "$(nproc)"
if [ -z "${VELMORA_WINDOWS_CORE_ONLY:-}" ]; then
    cmake --build build-windows --target installer
fi
echo "windows: built in $(($(date +%s) - start)) s"

# One Wine server for the whole run instead of one per test program.
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all DISPLAY=
export WINEDLLOVERRIDES="mscoree,mshtml="
status=0
start=$(date +%s)
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" || status=$?
wineserver -k 2>/dev/null || true
echo "windows: tests under Wine in $(($(date +%s) - start)) s"
[ "$status" -eq 0 ] || exit "$status"

if [ -z "${VELMORA_WINDOWS_CORE_ONLY:-}" ]; then
    tools/windows-installer-test.sh build-windows/velmora-*-setup.exe
fi
