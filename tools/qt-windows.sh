#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, mingw-w64 POSIX threads) from Debian's own
# sources, the same versions as the Qt the Linux build uses, with only what Velmora needs:
# qt6-base (Core, Gui, Widgets, PrintSupport, Test; the windows and offscreen platforms),
# then qt6-charts built against it.
#
# Each module is cached outside the clone in a folder of its own, named after its version
# and a hash of its configure options (and, for Qt Charts, of the qt6-base it was built
# against), so that later runs and other clones reuse it and a new Qt Charts never
# rebuilds qt6-base:
#   ${XDG_CACHE_HOME:-~/.cache}/velmora/qt-<version>-mingw-<hash>/
#   ${XDG_CACHE_HOME:-~/.cache}/velmora/qtcharts-<version>-mingw-<hash>/
# Prints the two folders on its last two lines of standard output, qt6-base first; the
# second line is empty when Qt Charts' source could not be had.
# Messages go to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "qt-windows: $*" >&2; }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora

# Debian's source packages come through a private apt configuration whose deb-src lines
# are derived from this machine's own deb entries (sources.list and .sources files alike,
# through apt itself), so that a mirror or a proxy set up here serves them too.
apt_dir=$cache/apt
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/etc/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/etc/none"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir"
    -o "Dir::Cache::archives=$apt_dir/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)
source_lists_ready=
prepare_source_lists() {
    [ -n "$source_lists_ready" ] && return 0
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/etc"
    apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Identifier: Packages' | awk '$1 == "deb" { print "deb-src " $2 " " $3 " " $4 }' \
        | sort -u >"$apt_dir/etc/sources.list"
    if [ ! -s "$apt_dir/etc/sources.list" ]; then
        say "apt lists no deb entry on this machine to take the sources from"
        exit 1
    fi
    # A repository that offers no sources only warns; the download below says whether
    # the package was found.
    apt-get "${apt_options[@]}" -qq update >&2 || say "some source lists could not be read"
    source_lists_ready=1
}

# fetch_source PACKAGE VERSION DIR: unpacks Debian's source of PACKAGE=VERSION into DIR;
# fails (status 1, DIR absent) when the source cannot be had.
fetch_source() {
    local package=$1 version=$2 dir=$3
    [ -f "$dir/.unpacked" ] && return 0
    prepare_source_lists
    say "fetching Debian's $package $version source"
    rm -rf "$dir.download" "$dir"
    mkdir -p "$dir.download"
    if ! (cd "$dir.download" && apt-get "${apt_options[@]}" -qq source --download-only \
        "$package=$version" >&2) \
        || ! dpkg-source --no-check -x "$dir.download"/"${package}"_*.dsc "$dir" >&2; then
        rm -rf "$dir.download" "$dir"
        return 1
    fi
    rm -rf "$dir.download"
    touch "$dir/.unpacked"
}


# build_module NAME SOURCE PREFIX WORK CMAKE-OPTIONS...: configures, builds and installs one
# Qt module into PREFIX, marking it complete only when the whole install succeeded.
build_module() {
    local name=$1 src=$2 prefix=$3 work=$4
    shift 4
    local build=$work/build
    say "configuring $name for Windows (static, mingw-w64) into $prefix"
    rm -rf "$build"
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$work/configure.log" 2>&1 || {
        tail -40 "$work/configure.log" >&2
        say "configure failed; the whole log is $work/configure.log"
        exit 1
    }
    local start
    start=$(date +%s)
    say "building $name for Windows, once; log in $work/build.log"
    cmake --build "$build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
        tail -40 "$work/build.log" >&2
        say "build failed; the whole log is $work/build.log"
        exit 1
    }
    cmake --install "$build" >"$work/install.log" 2>&1
    touch "$prefix/.complete"
    say "$name for Windows built in $(($(date +%s) - start)) s"
    # The build tree is not needed any more; the source stays for a rebuild.
    rm -rf "$build"
}

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}

# Everything that changes the built Qt goes into this list, and so into the cache key.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    # Debian's source drops the tablet headers.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF
    # Qt 6.4.2's Windows platform plugin uses the dynamic-GL context unguarded.
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_sql_sqlite=OFF
    -DFEATURE_printsupport=ON
    -DFEATURE_testlib=ON
    -DFEATURE_widgets=ON
    -DFEATURE_accessibility=ON
)
key=$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-mingw-$key
if [ -f "$prefix/.complete" ]; then
    say "Qt $upstream for Windows found in $prefix"
else
    work=$cache/qt-build-$key
    mkdir -p "$work"
    fetch_source qt6-base "$version" "$work/source" || {
        say "Debian's qt6-base $version source could not be fetched"
        exit 1
    }
    build_module "Qt $upstream" "$work/source" "$prefix" "$work" \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "${options[@]}"
fi

# Qt Charts, against that Qt: its own prefix, which the program's build adds with
# QT_ADDITIONAL_PACKAGES_PREFIX_PATH.
charts_version=$(dpkg-query -W -f='${Version}' qt6-charts-dev)
charts_upstream=${charts_version%%+*}
charts_upstream=${charts_upstream%%-*}
charts_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Installed beside qt6-base, not into it, so that qt6-base's cache stays as built.
    -DQT_BUILD_INTERNALS_NO_FORCE_SET_INSTALL_PREFIX=ON
)
charts_key=$(printf '%s\n' "$charts_version" "$key" "${charts_options[@]}" | sha256sum | cut -c1-12)
charts_prefix=$cache/qtcharts-$charts_upstream-mingw-$charts_key
if [ -f "$charts_prefix/.complete" ]; then
    say "Qt Charts $charts_upstream for Windows found in $charts_prefix"
else
    charts_work=$cache/qtcharts-build-$charts_key
    mkdir -p "$charts_work"
    if fetch_source qt6-charts "$charts_version" "$charts_work/source"; then
        build_module "Qt Charts $charts_upstream" "$charts_work/source" "$charts_prefix" \
            "$charts_work" -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DCMAKE_PREFIX_PATH="$prefix" "${charts_options[@]}"
    else
        # The plots are then left out of the Windows build (its windows say so); everything
        # else is built as usual. Nothing is cached, so a later run tries again.
        say "Debian's qt6-charts $charts_version source could not be fetched from this" \
            "machine's apt sources: Windows build without Qt Charts"
        charts_prefix=
    fi
fi

echo "$prefix"
echo "$charts_prefix"
