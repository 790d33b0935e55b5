#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop sees of it: the program, a
# valid desktop entry, valid AppStream metadata and the icon at each size of the hicolor theme.
# Usage: desktopfiles.sh BUILD-DIR APP-ID ICON-SIZE...
set -uo pipefail
build=$1
id=$2
icon_sizes=("${@:3}")
root=$build/packaging-test/root

source "$(dirname "$0")/../checks.sh"

rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "install failed"; exit 1; }

check "the program is installed to bin" test -x "$root/usr/bin/vantrel"
check "its installed copy carries no run path" \
  bash -c "! readelf -d '$root/usr/bin/vantrel' | grep -Eq 'RPATH|RUNPATH'"
desktop=$root/usr/share/applications/$id.desktop
check "the desktop entry is valid" desktop-file-validate "$desktop"
check "it starts vantrel" grep -qx 'Exec=vantrel' "$desktop"
check "it names the icon by the application id" grep -qx "Icon=$id" "$desktop"
check "the AppStream metadata is valid" \
  appstreamcli validate --pedantic --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml"
for size in "${icon_sizes[@]}"; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  check "the ${size} pixel icon is a ${size} x ${size} picture in its theme folder" \
    bash -c "file -b '$icon' | grep -q 'PNG image data, $size x $size,'"
done

checks_done
