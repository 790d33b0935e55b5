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


pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; xsession_stop' EXIT
xsession_start && xsession_accessibility || exit 1

# Enter shuffles (Shuffle has the focus at start), then each Enter flips.
vantrel_start
vantrel_focus
top=$(vantrel_client_top "$win") || { echo "FAIL - no table in the window"; exit 1; }
window_colour=$(vantrel_table_colour "$win" "$top")
back=$(vantrel_slot1 "$win" "$top")
vantrel_press Return
check "Enter on Shuffle clears the table to the menu colour" \
  eventually differs "$window_colour" vantrel_table_colour "$win" "$top"
check "and leaves the back in slot 1" same "$back" vantrel_slot1 "$win" "$top"
check "the figures read a full deck and a count of 0" \
  eventually same "Cards left 52 Count 0 Timer off" vantrel_figures "$pid"
check "and the table is read as the card back" same "card back" vantrel_cards "$pid"
vantrel_press Return
check "Enter on Flip turns a card over in slot 1" \
  eventually differs "$back" vantrel_slot1 "$win" "$top"
check "and the table is read as the card it shows" eventually differs "card back" vantrel_cards "$pid"
card=$(vantrel_cards "$pid") count=$(vantrel_hilo "$card")
check "the figures read 51 cards left and the Hi/Lo count of the $card" \
  eventually same "Cards left 51 Count $count Timer off" vantrel_figures "$pid"
after=$(vantrel_slot1 "$win" "$top")
vantrel_press space
check "the space bar flips again" eventually differs "$after" vantrel_slot1 "$win" "$top"
check "and the table is read as the next card" eventually differs "$card" vantrel_cards "$pid"
card=$(vantrel_cards "$pid") count=$((count + $(vantrel_hilo "$card")))
check "the figures read 50 cards left and the count with the $card" \
  eventually same "Cards left 50 Count $count Timer off" vantrel_figures "$pid"

# The window manager cannot maximise it: openbox does, and the program undoes it at once.
vantrel_watch_states
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
check "a window manager's maximise is undone" eventually vantrel_maximise_undone
vantrel_stop_watching

# The About box opens from the menu with its access keys and closes with the space bar and
# Enter, not with Escape.
vantrel_focus
vantrel_open_about
check "and its OK has the keyboard, not pressed" eventually vantrel_button_is_not "$pid" "About " OK pressed
check "and is focused" vantrel_button_is "$pid" "About " OK focused
vantrel_escape_keeps_about vantrel_button_is "$pid" "About " OK pressed
check "the space bar closes the About box" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"
check "Alt+A opens the About menu again" vantrel_open_menu alt+a
vantrel_press a
check "and A the About box" eventually vantrel_about_shown
vantrel_press Return
check "Enter closes the About box" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"

vantrel_press alt+F4
check "Alt+F4 ends the program with code 0" vantrel_ended_with 0

# Game, Exit from the keyboard.
vantrel_start
vantrel_focus
check "Alt+G opens the Game menu" vantrel_choose alt+g e
check "and E, Exit, ends the program with code 0" vantrel_ended_with 0

# The show commands.
vantrel_start -iconic
check "-iconic starts it minimised" eventually vantrel_iconic
vantrel_focus
check "restored, it shows normally" eventually vantrel_normal
vantrel_press alt+F4
check "and still ends with code 0" vantrel_ended_with 0

vantrel_start -maximized
check "-maximized starts it maximised" eventually vantrel_maximised
vantrel_focus
vantrel_press alt+F4
check "and still ends with code 0" vantrel_ended_with 0

checks_done
