#!/usr/bin/env bash
# Runs a test program on Qt's X11 platform in an X server of its own (Xvfb) with a real window
# manager, and ends both when the program has ended, with the program's exit code. Every wait
# lasts at most VANTREL_WAIT seconds (tests/checks.sh).
# Usage: x11session.sh WINDOW-MANAGER PROGRAM [ARGUMENT...]   (openbox, kwin_x11, mutter, metacity)
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/checks.sh"
source "${BASH_SOURCE[0]%/*}/e2e/xserver.sh"
manager=$1
shift

dir=$(mktemp -d)
end_wm_and_x() {
  xserver_stop
  rm -rf "$dir"
}
trap end_wm_and_x EXIT

# Nothing of the real desktop: a home and runtime folder of the test's own, settings kept in
# memory, and no session bus (the bus library would otherwise start one for the display, which
# would outlive the test; what a bus starts for KWin would too). xfwm4 needs one for its
# settings, and is left to the whole program's desktop tests.
mkdir -m 700 "$dir/home" "$dir/runtime"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb GSETTINGS_BACKEND=memory \
  DBUS_SESSION_BUS_ADDRESS=disabled:
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME SESSION_MANAGER XAUTHORITY \
  WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS

step="the X server starts"
xserver_start "$dir" || exit 1

# Started as the desktop's profile for the end-to-end tests says.
desktop_command=("$manager")
# shellcheck source=/dev/null # one of the profiles
source "${BASH_SOURCE[0]%/*}/e2e/desktops/x11/$manager.sh"
step="$manager starts"
xserver_wm_start "$dir" "${desktop_command[@]}" || exit 1

"$@"
