#!/usr/bin/env bash
# Runs a Windows program under wine, on Qt's Windows platform plugin, in an X server of its own
# (Xvfb) and the wine prefix WINEPREFIX (made by prefix.sh); then ends the prefix's wineserver
# and the X server, and exits with the program's exit code. Every wait lasts at most
# VANTREL_WAIT seconds (tests/checks.sh).
# Usage: run.sh PROGRAM.exe [ARGUMENT...]
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/../checks.sh"

dir=$(mktemp -d)
xvfb=''
finish() {
  wineserver -k 2>/dev/null
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 &
xvfb=$!
step="the X server starts"
if ! eventually test -s "$dir/display"; then
  echo "run.sh: the X server (Xvfb) did not come up; the end of its output:" >&2
  tail -n 10 "$dir/xvfb.log" | sed 's/^/  | /' >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
wine "$@"
