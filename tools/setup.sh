#!/usr/bin/env bash
# Installs what Velmora needs on Debian 12 (only what is missing), then configures and
# builds it in Release into build/. Safe to run again: it does nothing it need not do.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6printsupport6 qt6-base-dev-tools qt6-translations-l10n qt6-charts-dev
    # Qt Charts finds its OpenGL dependency through these development files.
    libqt6opengl6-dev
    # The Blue Obelisk data repository (isotopes, element properties) and Debian's Python,
    # which turns it into tables at build time.
    bodr python3
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fontconfig
    xvfb xauth xdotool x11-utils bc
    poppler-utils
    clang libclang-rt-14-dev clang-format
    libx11-dev librsvg2-bin gzip file ccache
    # The Debian package: built by dpkg-buildpackage with debhelper, checked by lintian,
    # hardening-check (devscripts), appstreamcli, desktop-file-validate and man.
    build-essential dpkg-dev debhelper devscripts lintian appstream desktop-file-utils man-db
    # The Windows build: Qt for Windows from Debian's source (tools/qt-windows.sh), the
    # program, its installer, and their test runs under Wine (tools/windows.sh).
    g++-mingw-w64-x86-64-posix wine wine64 googletest
    nsis icoutils imagemagick xclip openbox
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
# ccache keeps what was compiled, for this clone and any other: paths are taken relative
# to the clone's root.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR="$werror" \
    "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
