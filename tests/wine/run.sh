#!/usr/bin/env bash
# Runs a Windows program under wine, on Qt's Windows platform plugin, in an X server of its own
# (Xvfb) and the wine prefix WINEPREFIX (made by prefix.sh); then ends the prefix's wineserver
# and the X server, and exits with the program's exit code. Every wait lasts at most
# VANTREL_WAIT seconds (tests/checks.sh).
# Usage: run.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/../checks.sh"
source "${BASH_SOURCE[0]%/*}/../e2e/xserver.sh"

dir=$(mktemp -d)
end_wine_and_x() {
  wineserver -k 2>/dev/null
  xserver_stop
  rm -rf "$dir"
}
trap end_wine_and_x EXIT

step="the X server starts"
xserver_start "$dir" || exit 1
wine "$@"
