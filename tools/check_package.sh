#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks it as Debian and software
# centres do: lintian (no error, no warning), the AppStream metadata, the menu entry,
# the icons at every hicolor size, the changelog's version, and the package's own
# dependencies. Exits non-zero at the first fault.
#   tools/check_package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

cmake --build "$build" --parallel "$(nproc)" --target velmora velmora_icons velmora_docs >/dev/null
rm -f "$build"/velmora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/velmora_*.deb)
echo "package: $deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
fail() { echo "check_package: $*" >&2; exit 1; }

# lintian refuses nothing as root but says so on stderr; only its tags count.
lintian --fail-on error,warning --no-tag-display-limit "$deb" 2>/dev/null | tee "$work/lintian.txt" || fail "lintian reports errors or warnings"
! grep -q '^[EW]: ' "$work/lintian.txt" || fail "lintian reports errors or warnings"

id=org.velmora.Velmora
share=$work/root/usr/share
desktop-file-validate "$share/applications/$id.desktop" | tee "$work/desktop.txt"
[ ! -s "$work/desktop.txt" ] || fail "desktop-file-validate has remarks"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" \
    || fail "appstreamcli validate failed"
# The metainfo names the entry the package installs, and both name the same icon.
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" \
    || fail "metainfo launchable does not name $id.desktop"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "desktop entry icon is not $id"

for size in 16 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not $size x $size"
done
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

for page in "$share/man/fr/man1/velmora.1.gz" "$share/man/man1/velmora.1.gz"; do
    [ -f "$page" ] || fail "no manual page $page"
done

version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$share/doc/velmora/changelog.gz" | head -1 | sed -n 's/^velmora (\([^)]*\)).*/\1/p')
[ "$version" = "$changelog_version" ] \
    || fail "package version $version but the changelog's latest entry is $changelog_version"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6widgets6 fonts-liberation2 qt6-translations-l10n; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "check_package: $(basename "$deb") passes lintian, appstreamcli and desktop-file-validate"
