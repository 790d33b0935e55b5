#!/usr/bin/env bash
# The trainer on Wayland: a weston compositor of its own (drawing into the private X server, so
# that real keys reach it), the program on Qt's Wayland platform, and the protocol it speaks
# read from its Wayland debug log. The window opens at its size, a flip draws, the compositor's
# maximise and fullscreen are undone, and Game, Exit ends it with code 0.
# Usage: wayland.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/lib.sh"
wayland_log_known || exit 1

xsession_start || exit 1
weston_pid='' pid='' x11_pid=''
cleanup() {
  local p
  for p in $pid $weston_pid $x11_pid; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  xsession_stop
}
trap cleanup EXIT

# The designed window's size depends on its menu bar's height: measured first in the same program
# on X11 in this session, where its controls are held to their places too; on Wayland Qt draws
# its own frame around it.
"$program" >/dev/null 2>&1 &
x11_pid=$!
x11_win=$(xsession_window "$VANTREL_TITLE") || { echo "FAIL - no window on X11"; exit 1; }
check "on X11 the window is ${VANTREL_CLIENT_WIDTH} x ${VANTREL_CLIENT_HEIGHT} below its menu bar, its controls in place" \
  eventually vantrel_layout "$x11_win"
menu_bar=$(vantrel_client_top "$x11_win") || { echo "FAIL - no menu bar measured on X11"; exit 1; }
xsession_end "$x11_pid"
x11_pid=''
framed=$(vantrel_qt_framed "$menu_bar")
framed=${framed/x/, }

# A desktop shell without its panel, whose clock would change the screen by itself, and with
# no key repeat, so that a key can be held while the program opens a menu.
config=$XSESSION_DIR/weston.ini
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[keyboard]\nrepeat-rate=0\n' >"$config"
timeout $((8 * VANTREL_WAIT)) weston --backend=x11-backend.so --socket=vantrel-wayland --width=1024 \
  --height=700 --config="$config" >"$XSESSION_DIR/weston.log" 2>&1 &
weston_pid=$!
eventually test -S "$XDG_RUNTIME_DIR/vantrel-wayland" ||
  { echo "weston did not come up:"; tail -5 "$XSESSION_DIR/weston.log"; exit 1; }
# weston names its output window in its class; xdotool does not find it by its title.
weston_output() { xdotool search --class "Weston Compositor" 2>/dev/null | head -n 1 | grep .; }
output=$(eventually weston_output) ||
  { echo "weston shows no output:"; tail -5 "$XSESSION_DIR/weston.log"; exit 1; }
xsession_activate "$output"
# The pointer rests outside the compositor's output: a pointer that enters the window as a menu
# opens moves Qt's highlight off the menu's first item.
xdotool mousemove 1279 799

log=$XSESSION_DIR/wayland.log
WAYLAND_DISPLAY=vantrel-wayland QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  timeout $((4 * VANTREL_WAIT)) "$program" >"$log" 2>&1 &
pid=$!

logged() { seen "the log's last line: $(tail -n 1 "$log")"; grep -q -- "$1" "$log"; }
lines() { wc -l <"$log"; }
since() { # LINE PATTERN: logged after that line
  seen "the log's last line: $(tail -n 1 "$log")"
  tail -n +"$1" "$log" | grep -q -- "$2"
}
screen() { timeout 10 import -silent -window "$output" png:- 2>/dev/null | md5sum; }

geometry() { # the last window geometry the log shows
  seen "the window's last geometry: $(grep -o 'set_window_geometry(.*)' "$log" | tail -n 1)"
  grep -q -- "$1" "$log"
}
back_since() { # LINE: the last window geometry logged after that line is the designed one
  local last
  last=$(tail -n +"$1" "$log" | grep -o 'set_window_geometry(.*)' | tail -n 1)
  seen "the window's last geometry since the request: ${last:-none}"
  [ "$last" = "set_window_geometry(0, 0, $framed)" ]
}
check "the window opens at its size, $framed with Qt's frame" \
  eventually geometry "set_window_geometry(0, 0, $framed)"
check "as the trainer" logged 'set_app_id("org.vantrel.Vantrel")'
# The compositor hands out the keyboard on the first click into the window.
keyboard_entered="$(wayland_object wl_keyboard)\.enter"
eventually logged "$keyboard_entered" || xdotool mousemove 512 350 click 1
check "it has the keyboard (libwayland $WAYLAND_VERSION's log)" eventually logged "$keyboard_entered"

before=$(screen)
xdotool key Return
check "Enter shuffles: the screen changes" eventually differs "$before" screen
before=$(screen)
xdotool key Return
check "Enter flips: a flip draws" eventually differs "$before" screen

for request in "maximize super+shift+m unset_maximized" "fullscreen super+shift+f unset_fullscreen"; do
  read -r what keys undo <<<"$request"
  mark=$(lines)
  xdotool key "$keys"
  check "the compositor's $what reached the window (libwayland $WAYLAND_VERSION's log)" \
    eventually since "$mark" "$(wayland_object xdg_toplevel)\.configure([1-9]"
  check "and was refused" eventually since "$mark" "$undo()"
  check "the window is back to its size" eventually back_since "$mark"
done

# The compositor grants a menu its grab only while the key that opened it is held: Alt+G stays
# down until the menu is open, as a person's fingers do.
mark=$(lines)
xdotool keydown alt+g
# Open: the compositor has placed it and not dismissed it.
menu_open() { since "$mark" "$(wayland_event xdg_popup.configure)" && ! since "$mark" 'popup_done'; }
check "Alt+G opens the Game menu (libwayland $WAYLAND_VERSION's log)" eventually menu_open
xdotool keyup alt+g
xdotool key e # Exit
ended() {
  seen "the program still runs; its keys and popups since Alt+G:
$(tail -n +"$mark" "$log" | grep -E 'wl_keyboard|popup|wl_pointer')"
  ! kill -0 "$pid" 2>/dev/null
}
check "and E, Exit, ends it" eventually ended
wait "$pid"
code=$?
pid=
check "with code 0" [ "$code" -eq 0 ]

checks_done
