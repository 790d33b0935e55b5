#!/usr/bin/env bash
# Starts the real trainer in an X server with openbox and works it with real keys. Each key
# waits for what a person would see before the next: the table changed, the menu open, the box
# shown or gone. The figures, the cards' names and the buttons' states are read as a screen
# reader reads them, over the accessibility bus; the table and the cards as pixels.
# Usage: trainer.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/lib.sh"

# Real key presses (XTEST), to whichever window has the focus, as a person's keyboard does.
press() { xdotool key "$1"; }


focus() { xsession_activate "$win"; }

ended_with() { # waits for the program to end with the given code
  xsession_wait_exit "$pid"
  seen "the program's end: $XSESSION_EXIT"
  [ "$XSESSION_EXIT" = "$1" ]
}

slot1() { vantrel_slot1 "$win" "$top"; }
table_colour() { vantrel_table_colour "$win" "$top"; }
maximised() {
  local state
  state=$(xprop -id "$win" _NET_WM_STATE 2>/dev/null)
  seen "$state"
  grep -q MAXIMIZED <<<"$state"
}
iconic() { same Iconic xsession_wm_state "$win"; }
normal() { same Normal xsession_wm_state "$win"; }
# Every change of the window manager's state of the window, one line each, as it happens.
states=$(mktemp)
spy=
watch_states() {
  timeout 120 stdbuf -oL xprop -spy -id "$win" _NET_WM_STATE >"$states" 2>/dev/null &
  spy=$!
  eventually test -s "$states" # the first line is the state now
}
# The maximise reached the window (seen, or on a busy machine undone before xprop could read
# it: the state changed twice after the first line) and is undone.
maximise_undone() {
  seen "the states $(tr '\n' ';' <"$states")"
  { grep -q MAXIMIZED "$states" || [ "$(wc -l <"$states")" -ge 3 ]; } &&
    ! tail -n 1 "$states" | grep -q MAXIMIZED
}

pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; [ -z "$spy" ] || kill "$spy" 2>/dev/null
  xsession_stop; rm -f "$states"' EXIT
xsession_start && xsession_accessibility || exit 1

# Enter shuffles (Shuffle has the focus at start), then each Enter flips.
vantrel_start
focus
top=$(vantrel_client_top "$win") || { echo "FAIL - no table in the window"; exit 1; }
window_colour=$(table_colour)
back=$(slot1)
press Return
check "Enter on Shuffle clears the table to the menu colour" eventually differs "$window_colour" table_colour
check "and leaves the back in slot 1" same "$back" slot1
check "the figures read a full deck and a count of 0" \
  eventually same "Cards left 52 Count 0 Timer off" vantrel_figures "$pid"
check "and the table is read as the card back" same "card back" vantrel_cards "$pid"
press Return
check "Enter on Flip turns a card over in slot 1" eventually differs "$back" slot1
check "and the table is read as the card it shows" eventually differs "card back" vantrel_cards "$pid"
card=$(vantrel_cards "$pid") count=$(vantrel_hilo "$card")
check "the figures read 51 cards left and the Hi/Lo count of the $card" \
  eventually same "Cards left 51 Count $count Timer off" vantrel_figures "$pid"
after=$(slot1)
press space
check "the space bar flips again" eventually differs "$after" slot1
check "and the table is read as the next card" eventually differs "$card" vantrel_cards "$pid"
card=$(vantrel_cards "$pid") count=$((count + $(vantrel_hilo "$card")))
check "the figures read 50 cards left and the count with the $card" \
  eventually same "Cards left 50 Count $count Timer off" vantrel_figures "$pid"

# The window manager cannot maximise it: openbox does, and the program undoes it at once.
watch_states
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
check "a window manager's maximise is undone" eventually maximise_undone
kill "$spy" 2>/dev/null
spy=

# The About box opens from the menu with its access keys and closes with the space bar and
# Enter, not with Escape.
focus
check "Alt+A opens the About menu" vantrel_open_menu alt+a
press a
check "and A opens the About box" eventually vantrel_about_shown
about=$(xsession_window "About ")
check "the About box is drawn" eventually differs "0,0,0" xsession_pixel "$about" 2 2
check "and its OK has the keyboard, not pressed" eventually vantrel_button_is_not "$pid" "About " OK pressed
check "and is focused" vantrel_button_is "$pid" "About " OK focused
# Escape changes nothing that could be waited for. The space bar held down after it presses OK
# in the box, which shows that the box has handled the Escape and is still open.
press Escape
xdotool keydown space
ok_pressed() { vantrel_about_shown && vantrel_button_is "$pid" "About " OK pressed; }
check "Escape leaves the About box open: space after it presses its OK" eventually ok_pressed
xdotool keyup space
check "the space bar closes the About box" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"
check "Alt+A opens the About menu again" vantrel_open_menu alt+a
press a
check "and A the About box" eventually vantrel_about_shown
press Return
check "Enter closes the About box" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"

press alt+F4
check "Alt+F4 ends the program with code 0" ended_with 0

# Game, Exit from the keyboard.
vantrel_start
focus
check "Alt+G opens the Game menu" vantrel_choose alt+g e
check "and E, Exit, ends the program with code 0" ended_with 0

# The show commands.
vantrel_start -iconic
check "-iconic starts it minimised" eventually iconic
focus
check "restored, it shows normally" eventually normal
press alt+F4
check "and still ends with code 0" ended_with 0

vantrel_start -maximized
check "-maximized starts it maximised" eventually maximised
focus
press alt+F4
check "and still ends with code 0" ended_with 0

checks_done
