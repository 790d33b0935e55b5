#!/usr/bin/env bash
# Builds the Debian package in the build folder and looks into it: the files a desktop needs,
# and dependencies on Debian's Qt 6 runtime.
# Usage: debpackage.sh BUILD-DIR APP-ID ICON-SIZE...
set -uo pipefail
build=$1
id=$2
icon_sizes=("${@:3}")
out=$build/packaging-test/deb

source "$(dirname "$0")/../checks.sh"

rm -rf "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out.log" 2>&1 ||
  { cat "$out.log"; echo "cpack failed"; exit 1; }
deb=$(ls "$out"/vantrel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package made"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
has() { grep -qx "$1" <<<"$contents"; }
check "the package holds the program" has ./usr/bin/vantrel
check "the desktop entry" has "./usr/share/applications/$id.desktop"
check "the AppStream metadata" has "./usr/share/metainfo/$id.metainfo.xml"
for size in "${icon_sizes[@]}"; do
  check "the ${size} pixel icon" has "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
check "the manual page" has ./usr/share/man/man1/vantrel.1.gz
check "the copyright file" has ./usr/share/doc/vantrel/copyright
check "the changelog" has ./usr/share/doc/vantrel/changelog.gz
check "and nothing else but folders" \
  bash -c "[ \$(dpkg-deb -c '$deb' | grep -vc '^d') -eq $((6 + ${#icon_sizes[@]})) ]"

field() { dpkg-deb -f "$deb" "$1"; }
check "it is called vantrel" [ "$(field Package)" = vantrel ]
check "it stands in the education section" [ "$(field Section)" = education ]
check "it recommends Qt's Wayland plugin" [ "$(field Recommends)" = qt6-wayland ]
check "it has a maintainer" test -n "$(field Maintainer)"
# Debian's Qt runtime by release: from Debian 13 on, Qt Core's package carries the t64 of the
# 64-bit time transition in its name; Qt GUI's and Qt Widgets' kept theirs.
# shellcheck source=/dev/null
source /etc/os-release
case ${ID:-}/${VERSION_ID:-}/$(cat /etc/debian_version 2>/dev/null) in
debian/12/*) release="Debian 12" runtime=(libqt6widgets6 libqt6gui6 libqt6core6) ;;
debian/13/*) release="Debian 13" runtime=(libqt6widgets6 libqt6gui6 libqt6core6t64) ;;
debian//*/sid) release="Debian unstable" runtime=(libqt6widgets6 libqt6gui6 libqt6core6t64) ;;
*) release=${PRETTY_NAME:-an unknown system} runtime=() ;;
esac
check "the names of Qt's runtime packages are known for $release" [ ${#runtime[@]} -gt 0 ]
for library in "${runtime[@]}"; do
  check "it depends on $library ($release)" \
    bash -c "dpkg-deb -f '$deb' Depends | grep -Eq '(^|, )$library( |,|\$)'"
done

# Debian's own policy checker: no error, no warning, pedantic tags included.
lintian_report=$(lintian --pedantic --fail-on none "$deb" 2>/dev/null)
check "lintian finds nothing" [ -z "$lintian_report" ]
[ -z "$lintian_report" ] || echo "$lintian_report"

checks_done
