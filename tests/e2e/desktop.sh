#!/usr/bin/env bash
# What a desktop's window manager may do to the trainer, under openbox: every way of maximising
# it or making it fullscreen is undone, the About box offers nothing but close, and the window
# names the desktop entry it belongs to.
# Usage: desktop.sh PATH-TO-vantrel PATH-TO-desktop-entry
set -uo pipefail
program=$1
entry=$2
here=$(dirname "$0")
source "$here/lib.sh"

xsession_start || exit 1
trap 'kill "$pid" 2>/dev/null; xsession_stop' EXIT

start() { # starts the program with the given arguments, focused; sets pid and win
  vantrel_start "$@" || exit 1
  xsession_activate "$win" || { echo "FAIL - the window never took the focus"; exit 1; }
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }

normal() {
  local now
  now="$(xsession_states "$win") $(xsession_size "$win")"
  seen "the state and size: $now"
  [ "$now" = " $1" ]
}

# Counts the changes of the window manager's state while a request runs: the state put on and
# taken off again is two, so a request that never reached the window (a click beside the
# button) cannot pass as undone. Events, not the property's value, which may already be back.
spy_start() {
  spy=$(mktemp)
  timeout $((4 * VANTREL_WAIT)) stdbuf -oL xev -id "$win" -event property >"$spy" 2>/dev/null &
  spy_pid=$!
  # Ready once it sees a change of a property of our own making.
  eventually bash -c "xprop -id '$win' -f _VANTREL_PING 8s -set _VANTREL_PING x; grep -q _VANTREL_PING '$spy'"
}
spy_saw() { # the state set and undone
  local changes
  changes=$(grep -c '(_NET_WM_STATE)' "$spy")
  seen "$changes changes of the state"
  [ "$changes" -ge 2 ]
}
spy_stop() {
  kill "$spy_pid" 2>/dev/null
  wait "$spy_pid" 2>/dev/null
  rm -f "$spy"
}

start
check "the window opens at its designed size: ${VANTREL_CLIENT_WIDTH} x ${VANTREL_CLIENT_HEIGHT} below its menu bar, its controls in place" \
  eventually vantrel_layout "$win"
designed=$(xsession_size "$win")

# The requests a window manager or pager can make, each undone at once.
for request in maximized_vert,maximized_horz maximized_vert maximized_horz fullscreen; do
  spy_start
  wmctrl -i -r "$win" -b add,"$request"
  check "a request for $request reached the window" eventually spy_saw
  check "and was undone: the window is back to $designed" eventually normal "$designed"
  spy_stop
done

# openbox draws a maximise button: button 1 maximises, 2 only vertically, 3 only horizontally.
read -r left top < <(xwininfo -id "$win" |
  awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
button_x=$((left + VANTREL_CLIENT_WIDTH - 27)) button_y=$((top - 10))
for button in 1 2 3; do
  spy_start
  xdotool mousemove "$button_x" "$button_y" click "$button"
  check "mouse button $button on the maximise button maximised" eventually spy_saw
  check "and was undone" eventually normal "$designed"
  spy_stop
done

check "the window's class names the desktop entry's StartupWMClass" \
  grep -qx "StartupWMClass=$(xprop -id "$win" WM_CLASS | sed 's/.*, "\(.*\)"/\1/')" "$entry"

# The About box is fixed in size: openbox offers no maximise for it.
check "Alt+A opens the About menu" vantrel_open_menu alt+a
xdotool key Return
about=$(xsession_window "About ")
check "and Enter on its item the About box" [ -n "$about" ]
check "the About box allows no maximising" \
  bash -c "! xprop -id '$about' _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
wmctrl -i -r "$about" -b add,fullscreen
check "and a fullscreen request is undone" eventually bash -c \
  "xprop -id '$about' _NET_WM_STATE | grep -vq FULLSCREEN && xwininfo -id '$about' | grep -q 'Width: 298'"
xdotool key Return
check "Enter closes it" eventually vantrel_no_about
stop

# The show command still starts it maximised.
start -maximized
check "-maximized starts it maximised" eventually bash -c \
  "xprop -id '$win' _NET_WM_STATE | grep -q MAXIMIZED_VERT"
stop

checks_done
