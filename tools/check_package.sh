#!/usr/bin/env bash
# Builds the Debian package the way Debian does (dpkg-buildpackage with debian/), then checks
# it as a Debian developer and software centres would: lintian --pedantic on the .changes
# (no tag at all), hardening-check and the flags every object was compiled with, no
# RUNPATH, the installed layout and size, the AppStream metadata, the menu entry, the
# icons, the manual pages, the licences and the dependencies. A second build, from a copy
# of the tree at another path whose files all carry another time, must give the same
# .deb files byte for byte. Exits non-zero at the first fault.
#   tools/check_package.sh [OUT_DIR]
# OUT_DIR (default build-deb/) receives the first build's .deb, .dsc, .changes and
# .buildinfo files. dpkg-buildpackage writes beside the tree it builds, so each build runs
# in a copy of the tree under OUT_DIR; the copies are removed afterwards. The tests are not
# run again inside the package build (nocheck): ./test.sh has run them on build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$PWD
out=$(realpath -m "${1:-build-deb}")
fail() {
    echo "check_package: $*" >&2
    exit 1
}
# OUT_DIR is emptied first: never the tree itself nor a folder above it.
case "$source_tree/" in
"$out/"*) fail "OUT_DIR must not be the source tree or a folder above it" ;;
esac

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d "$out/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The files of the checkout (tracked, and new ones not ignored) as they are now, without
# any build folder.
copy_tree() {
    mkdir -p "$1"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard \
            | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$1"
    else
        tar --exclude='./build*' --exclude='./out' -cf - . | tar -xf - -C "$1"
    fi
}

# One package build; the compiler cache stays out of it, so that each build really compiles.
build() {
    local tree=$1
    shift
    local started=$SECONDS
    (cd "$tree" && env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
        DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc "$@") \
        >"$tree.log" 2>&1 || {
        tail -40 "$tree.log" >&2
        fail "dpkg-buildpackage failed in $tree (log above)"
    }
    echo "check_package: built in $tree in $((SECONDS - started)) s"
}

# The first build: source and binary packages, as a Debian upload is made.
first=$work/one/velmora-$version
copy_tree "$first"
build "$first"
changes=$work/one/velmora_${version}_$arch.changes
cp "$work"/one/*.deb "$work"/one/*.dsc "$work"/one/*.tar.* "$work"/one/*.buildinfo "$changes" "$out"/
deb=$out/velmora_${version}_$arch.deb
dbgsym=$out/velmora-dbgsym_${version}_$arch.deb
[ -f "$deb" ] && [ -f "$dbgsym" ] || fail "the build made no velmora or velmora-dbgsym package"
echo "check_package: package $deb"

root=$work/root
dpkg-deb -x "$deb" "$root"
# The record files, as the package's own build read them from their declaration.
record_files=$(cat "$first"/obj-*/record-files.txt) || fail "the package build wrote no record-files.txt"
[ -n "$record_files" ] || fail "record-files.txt names no record file"
binary=$root/usr/bin/velmora

# lintian refuses nothing as root but says so on stderr; only its tags count, and every tag
# counts, down to the informational and pedantic ones. The tags the package overrides carry
# their reasons in debian/*lintian-overrides.
lint_status=0
lintian --pedantic -I --tag-display-limit 0 --fail-on error,warning,info,pedantic \
    "$out/$(basename "$changes")" >"$work/lintian.txt" 2>/dev/null || lint_status=$?
cat "$work/lintian.txt"
[ "$lint_status" -eq 0 ] && ! grep -q '^[EWIPX]: ' "$work/lintian.txt" \
    || fail "lintian reports tags (above) or failed (status $lint_status)"

# Hardening: PIE, stack protector, fortified functions, RELRO and immediate binding.
# Control-flow protection is not asked for: bookworm's C start-up files carry no CET
# marking, so no program linked there can have it.
hardening-check --nocfprotection "$binary" || fail "hardening-check fails"
# Stack clash protection shows in the code only where a frame is large, so hardening-check
# may not find it: every compilation unit's recorded options must hold it, and the rest of
# Debian's flags.
dbgroot=$work/dbgsym
dpkg-deb -x "$dbgsym" "$dbgroot"
debugfile=$(find "$dbgroot/usr/lib/debug" -type f -name '*.debug' | head -1)
[ -n "$debugfile" ] || fail "velmora-dbgsym holds no debug file"
readelf -z --string-dump=.debug_str "$debugfile" 2>/dev/null | grep -o 'GNU C++[^]]*' | sort -u \
    >"$work/producers.txt"
[ -s "$work/producers.txt" ] || fail "no compilation unit records its options"
for flag in -O2 -fstack-protector-strong -fstack-clash-protection; do
    ! grep -v -e "$flag\b" "$work/producers.txt" \
        || fail "compilation units above were built without $flag"
done

# No run-time search path: the program links system libraries only.
! readelf -d "$binary" | grep -E 'RUNPATH|RPATH' || fail "$binary carries a run-time search path"

# The installed layout: the program in /usr/bin, its read-only files in /usr/share/velmora,
# nothing architecture-independent under /usr/lib.
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$work/contents.txt"
expected_entries=(
    "-rwxr-xr-x ./usr/bin/velmora"
    "-rw-r--r-- ./usr/share/velmora/helpfiles/aide.htm"
    "-rw-r--r-- ./usr/share/man/man1/velmora.1.gz"
    "-rw-r--r-- ./usr/share/man/fr/man1/velmora.1.gz"
    "-rw-r--r-- ./usr/share/doc/velmora/copyright"
    "-rw-r--r-- ./usr/share/doc/velmora/changelog.gz")
for name in $record_files; do
    expected_entries+=("-r--r--r-- ./usr/share/velmora/starter/$name")
done
for expected in "${expected_entries[@]}"; do
    grep -qxF -- "$expected" "$work/contents.txt" || fail "the package lacks $expected"
done
! grep -E ' \./usr/lib/' "$work/contents.txt" || fail "the package installs under /usr/lib"

# Installed-Size: each file rounded up to a KiB, one KiB for every other entry, as
# dpkg-gencontrol reckons it give or take the top folders; the old package claimed twice
# its size.
installed_size=$(dpkg-deb -f "$deb" Installed-Size)
real_size=$(find "$root" -mindepth 1 -printf '%y %s\n' \
    | awk '$1 == "f" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib }')
[ "$installed_size" -ge "$real_size" ] && [ "$installed_size" -le $((real_size + 4)) ] \
    || fail "Installed-Size is $installed_size KiB but the files take $real_size KiB"

# The English page is the default one, the French one is under fr/.
zcat "$root/usr/share/man/man1/velmora.1.gz" | grep -q '^\.SH NAME' || fail "man1/velmora.1 is not English"
zcat "$root/usr/share/man/fr/man1/velmora.1.gz" | grep -q '^\.SH NOM' || fail "fr/man1/velmora.1 is not French"
for page in man1 fr/man1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l \
        "$root/usr/share/man/$page/velmora.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page/velmora.1 warns: $warnings"
done

id=org.velmora.Velmora
share=$root/usr/share
desktop-file-validate "$share/applications/$id.desktop" | tee "$work/desktop.txt"
[ ! -s "$work/desktop.txt" ] || fail "desktop-file-validate has remarks"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" \
    || fail "appstreamcli validate failed"
# The metainfo names the entry the package installs, and both name the same icon. The
# entry names the window class the program's windows carry (its application name).
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" \
    || fail "metainfo launchable does not name $id.desktop"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "desktop entry icon is not $id"
grep -qx "StartupWMClass=Velmora" "$share/applications/$id.desktop" \
    || fail "desktop entry has no StartupWMClass=Velmora"

for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not $size x $size"
done
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# The packaged program, started from the unpacked tree under Xvfb by a user with an empty
# home: its window's class is the one the menu entry names, and it fills the user's data
# folder from the starter files it finds in share/velmora beside its bin folder.
home=$work/home
mkdir -p "$home"
wm_class=$(HOME=$home XDG_DATA_HOME='' XDG_RUNTIME_DIR='' timeout 120 xvfb-run -a sh -c '
    "$1" >/dev/null 2>&1 & program=$!
    for _ in $(seq 60); do
        window=$(xdotool search --pid "$program" --onlyvisible 2>/dev/null | head -1)
        [ -n "$window" ] && break
        sleep 1
    done
    [ -n "$window" ] && xprop -id "$window" WM_CLASS
    kill "$program"' sh "$binary") || true
[ "$wm_class" = 'WM_CLASS(STRING) = "velmora", "Velmora"' ] \
    || fail "the window's class is not the menu entry's StartupWMClass: ${wm_class:-no window}"
for name in $record_files; do
    cmp "$root/usr/share/velmora/starter/$name" "$home/.local/share/Velmora/$name" \
        || fail "a first start did not seed $name from /usr/share/velmora/starter"
done

# The licences: the full CC-BY-4.0 text (not in common-licenses) and the holders of the
# data the starter files and the element sheet come from.
copyright=$share/doc/velmora/copyright
for needed in "^License: CC-BY-4.0$" "Section 8 -- Interpretation" "Rice University" \
    "Blue Obelisk" "CODATA 2022" "^Files: resources/$id.metainfo.xml" "^License: FSFAP$" \
    "^Files: formula/MassData.h" "^Files: solvents/MiscibilityData.h" "^Files: units/SpectrumData.h"; do
    grep -q "$needed" "$copyright" || fail "the copyright file lacks $needed"
done
cmp -s COPYING /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL-3 text"

changelog_version=$(zcat "$share/doc/velmora/changelog.gz" | head -1 | sed -n 's/^velmora (\([^)]*\)).*/\1/p')
[ "$(dpkg-deb -f "$deb" Version)" = "$changelog_version" ] || fail "package and changelog versions differ"

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for needed in libc6 libqt6widgets6 fonts-liberation2; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
for needed in qt6-translations-l10n xdg-utils; do
    grep -q "\b$needed\b" <<<"$recommends" || fail "Recommends lacks $needed: $recommends"
    ! grep -q "\b$needed\b" <<<"$depends" || fail "$needed must be recommended, not required"
done

# Reproducible: the same sources at another path, each file's time changed, give the same
# bytes. Only the binary packages are built and compared. The time is in the past: a
# source newer than the build files would have ninja regenerate them for ever.
second=$work/second-tree/velmora-$version
copy_tree "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +
build "$second" -b
for package in "$deb" "$dbgsym"; do
    again=$work/second-tree/$(basename "$package")
    cmp "$package" "$again" || {
        diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$again") >&2 || true
        fail "$(basename "$package") differs between two builds of the same sources"
    }
done
echo "check_package: $(basename "$deb") passes lintian, hardening-check, appstreamcli and" \
    "desktop-file-validate, and two builds give the same bytes"
