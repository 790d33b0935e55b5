#!/usr/bin/env bash
# Starts the real trainer in an X server with openbox and works it with real keys.
# Usage: trainer.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/../checks.sh"


title="Card counting     Hi / Lo"
# Real key presses (XTEST), to whichever window has the focus, as a person's keyboard does.
press() {
  xdotool key --delay 50 "$@"
  settle
}

start() { # starts the program with the given arguments; sets pid and win
  "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  win=$(xsession_window "$title") || { echo "no window"; return 1; }
  settle
}

focus() { xdotool windowactivate --sync "$win" >/dev/null 2>&1; settle; }

ended_with() { # waits up to five seconds for the program to end with the given code
  local want=$1 i code
  for i in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      [ "$code" -eq "$want" ]
      return
    fi
    sleep 0.05
  done
  kill "$pid"
  wait "$pid"
  return 1
}

wm_state() { xprop -id "$win" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
net_state() { xprop -id "$win" _NET_WM_STATE 2>/dev/null; }
settle() { sleep 0.3; }

# The client area starts below the menu bar, whose height depends on the font: find the top
# edge of the card back in slot 1, which stands 50 pixels below the client area's top.
client_top() {
  local y i
  for i in $(seq 50); do # the first frame may take a moment to come
    for y in $(seq 0 60); do
      if [ "$(xsession_pixel "$win" 40 $((y + 50)))" = "0,0,0" ]; then
        echo "$y"
        return
      fi
    done
    sleep 0.1
  done
  echo 0
}
# Slot 1 within its transparent corners, and a point of the card area beside it.
slot1() { import -silent -window "$win" -crop "71x95+21+$((top + 51))" +repage ppm:- | md5sum; }
table_colour() { xsession_pixel "$win" 200 $((top + 100)); }
maximised() { xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; }
not_maximised() { ! maximised; }
iconic() { [ "$(wm_state)" = "Iconic" ]; }
normal() { [ "$(wm_state)" = "Normal" ]; }

xsession_start
trap xsession_stop EXIT

# Enter shuffles (Shuffle has the focus at start), then each Enter flips.
start
focus
top=$(client_top)
window_colour=$(table_colour)
back=$(slot1)
press Return
check "Enter on Shuffle clears the table to the menu colour" eventually differs "$window_colour" table_colour
check "and leaves the back in slot 1" same "$back" slot1
press Return
check "Enter on Flip turns a card over in slot 1" eventually differs "$back" slot1
after=$(slot1)
press space
check "the space bar flips again" eventually differs "$after" slot1

# The window manager cannot maximise it.
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
settle
check "a window manager's maximise is undone" eventually not_maximised

# The About box opens from the menu with its access keys and closes with Enter, not Escape.
focus
press alt+a a
check "Alt+A, A opens the About box" eval "xsession_window \"About \" >/dev/null"
press Escape
check "Escape leaves the About box open" eval "xsession_window \"About \" >/dev/null"
press Return
no_about() { ! xdotool search --name '^About $' >/dev/null; }
check "Enter closes the About box" eventually no_about

press alt+F4
check "Alt+F4 ends the program with code 0" ended_with 0

# Game, Exit from the keyboard.
start
focus
press alt+g e
check "Game, Exit ends the program with code 0" ended_with 0

# The show commands.
start -iconic
settle
check "-iconic starts it minimised" eventually iconic
focus
check "restored, it shows normally" eventually normal
press alt+F4
check "and still ends with code 0" ended_with 0

start -maximized
settle
check "-maximized starts it maximised" eventually maximised
focus
press alt+F4
check "and still ends with code 0" ended_with 0

checks_done
