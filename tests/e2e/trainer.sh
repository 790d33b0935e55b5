#!/usr/bin/env bash
# Starts the real trainer in an X server with openbox and works it with real keys.
# Usage: trainer.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/../checks.sh"

# Real key presses (XTEST), to whichever window has the focus, as a person's keyboard does. The
# program handles them in order; each check waits for what it looks for.
press() { xdotool key --delay 50 "$@"; }

start() { # starts the program with the given arguments; sets pid and win
  "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  win=$(xsession_window "$VANTREL_TITLE") || { echo "no window"; return 1; }
}

focus() { xsession_activate "$win"; }

ended_with() { # waits up to five seconds for the program to end with the given code
  xsession_wait_exit "$pid" && [ "$XSESSION_EXIT" -eq "$1" ]
}

wm_state() { xprop -id "$win" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
# Slot 1 within its transparent corners, and a point of the card area beside it.
slot1() { import -silent -window "$win" -crop "71x95+21+$((top + 51))" +repage ppm:- | md5sum; }
table_colour() { xsession_pixel "$win" 200 $((top + 100)); }
maximised() { xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; }
iconic() { [ "$(wm_state)" = "Iconic" ]; }
normal() { [ "$(wm_state)" = "Normal" ]; }
about_shown() { xdotool search --onlyvisible --name '^About $' >/dev/null; }
no_about() { ! about_shown; }
# Every change of the window manager's state of the window, one line each, as it happens.
states=$(mktemp)
watch_states() {
  timeout 10 stdbuf -oL xprop -spy -id "$win" _NET_WM_STATE >"$states" 2>/dev/null &
  eventually test -s "$states" # the first line is the state now
}
maximise_undone() { grep -q MAXIMIZED "$states" && ! tail -n 1 "$states" | grep -q MAXIMIZED; }

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; xsession_stop; rm -f "$states"' EXIT
xsession_start || exit 1

# Enter shuffles (Shuffle has the focus at start), then each Enter flips.
start
focus
top=$(vantrel_client_top "$win") || { echo "FAIL - no table in the window"; exit 1; }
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

# The window manager cannot maximise it: openbox does, and the program undoes it at once.
watch_states
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
check "a window manager's maximise is undone" eventually maximise_undone

# The About box opens from the menu with its access keys and closes with Enter, not Escape.
focus
press alt+a a
check "Alt+A, A opens the About box" eventually about_shown
press Escape
# Nothing to wait for: it must stay, so watch it for a while.
check "Escape leaves the About box open" steadily about_shown
press Return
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
check "-iconic starts it minimised" eventually iconic
focus
check "restored, it shows normally" eventually normal
press alt+F4
check "and still ends with code 0" ended_with 0

start -maximized
check "-maximized starts it maximised" eventually maximised
focus
press alt+F4
check "and still ends with code 0" ended_with 0

checks_done
