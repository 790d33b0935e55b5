#!/usr/bin/env bash
# Makes the wine prefix the Windows tests run in (the argument), unless it is there already, with
# wine's own fonts in it: wine 8 does not load them from /usr/share/wine/fonts, and without them
# every font, "MS Sans Serif" and Tahoma included, falls back to a serif. Wine's Mono and Gecko
# are not asked for (nothing here needs .NET or a browser engine, and their installers would
# wait for a click in the display). Wine may say it failed to open syswow64's rundll32.exe:
# Debian's wine64 has no 32-bit half, which nothing here needs.
# With a size as second argument, every program in the prefix runs in a wine desktop of that
# size, as on Windows: wine draws the frames, and activates a window as it is restored, where an
# X server without a window manager would leave the keyboard nowhere.
set -euo pipefail
prefix=$1 desktop=${2:-}
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ ! -e "$prefix/system.reg" ]; then
  rm -rf "$prefix"
  WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init
  wineserver --wait
fi
cp -u /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
if [ -n "$desktop" ]; then
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f >/dev/null
  wineserver --wait
fi
