#!/usr/bin/env bash
# Runs a test program on Qt's X11 platform in an X server of its own (Xvfb) with a real window
# manager, and ends both when the program has ended, with the program's exit code. Every wait
# lasts at most VANTREL_WAIT seconds (tests/checks.sh).
# Usage: x11session.sh WINDOW-MANAGER PROGRAM [ARGUMENT...]   (openbox, kwin_x11, mutter, metacity)
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/checks.sh"
manager=$1
shift

dir=$(mktemp -d)
xvfb='' wm=''
end() { # PID: asks it to end, then makes it
  kill "$1" 2>/dev/null || return 0
  step="process $1 ends"
  eventually bash -c "! kill -0 $1 2>/dev/null" 2>/dev/null || kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
finish() {
  [ -z "$wm" ] || end "$wm"
  [ -z "$xvfb" ] || end "$xvfb"
  rm -rf "$dir"
}
trap finish EXIT
fail() { # WHAT LOG
  echo "x11session: $1 did not come up within $VANTREL_WAIT s; the end of its output:" >&2
  tail -n 10 "$2" | sed 's/^/  | /' >&2
  exit 1
}

# Nothing of the real desktop: a home and runtime folder of the test's own, settings kept in
# memory, and no session bus (the bus library would otherwise start one for the display, which
# would outlive the test; what a bus starts for KWin would too). xfwm4 needs one for its
# settings, and is left to the whole program's desktop tests.
mkdir -m 700 "$dir/home" "$dir/runtime"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb GSETTINGS_BACKEND=memory \
  DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME SESSION_MANAGER XAUTHORITY \
  WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 &
xvfb=$!
step="the X server starts"
eventually test -s "$dir/display" || fail "the X server (Xvfb)" "$dir/xvfb.log"
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY

# Started as the desktop's profile for the end-to-end tests says.
desktop_command=("$manager")
# shellcheck source=/dev/null # one of the profiles
source "${BASH_SOURCE[0]%/*}/e2e/desktops/x11/$manager.sh"
"${desktop_command[@]}" >"$dir/wm.log" 2>&1 &
wm=$!
# A window manager marks the root window once it manages the screen.
wm_ready() { kill -0 "$wm" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
step="$manager starts"
eventually wm_ready || fail "the window manager ($manager)" "$dir/wm.log"

"$@"
