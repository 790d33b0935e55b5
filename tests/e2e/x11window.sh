# shellcheck shell=bash disable=SC2154 # win and pid are what vantrel_start sets
# The trainer's window on X11 as a test works it, the Linux build's and, under wine, the
# Windows build's (wine's windows are X windows too): the window in $win and its program in
# $pid, as vantrel_start and vantrel_run set them. Sourced through lib.sh; every wait is the
# caller's `eventually` or lasts at most VANTREL_WAIT seconds.
#
# The conditions (vantrel_maximised, _iconic, _normal, _maximise_undone, _never_maximised)
# succeed or fail at once, for `eventually` to wait on. `vantrel_watch_states` records each
# change of the window manager's states of the window from then on, until
# `vantrel_stop_watching` or the session's end.

VANTREL_SPY=

# Real key presses (XTEST), to whichever window has the focus, as a person's keyboard does.
vantrel_press() { xdotool key "$@"; }
# Activates the window and waits until it has the focus.
vantrel_focus() { xsession_activate "$win"; }

# Waits for the program to end, and whether it ended with CODE.
vantrel_ended_with() { # CODE
  xsession_wait_exit "$pid"
  seen "the program's end: $XSESSION_EXIT"
  [ "$XSESSION_EXIT" = "$1" ]
}

# The window's states now: maximised in both directions, minimised, shown normally.
vantrel_maximised() {
  local states
  states=$(xsession_states "$win")
  seen "the states ${states:-none}"
  [[ $states == *_NET_WM_STATE_MAXIMIZED_VERT* && $states == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
vantrel_iconic() { same Iconic xsession_wm_state "$win"; }
vantrel_normal() { same Normal xsession_wm_state "$win"; }

# The window's _NET_WM_STATE and WM_STATE, one line each at the start and at every change
# after it, in the folder of the session xsession_start made.
vantrel_watch_states() {
  : "${XSESSION_DIR:?the states are watched in a session of xsession_start}"
  vantrel_stop_watching
  : >"$XSESSION_DIR/states"
  timeout 300 stdbuf -oL xprop -spy -id "$win" _NET_WM_STATE WM_STATE >"$XSESSION_DIR/states" \
    2>/dev/null &
  VANTREL_SPY=$!
  eventually test -s "$XSESSION_DIR/states" # the first lines are the states now
}
vantrel_stop_watching() {
  if [ -n "$VANTREL_SPY" ]; then xserver_end "$VANTREL_SPY"; fi
  VANTREL_SPY=
}
vantrel_watched() { grep _NET_WM_STATE "$XSESSION_DIR/states"; } # the maximised states seen
# A maximise reached the window and is undone: seen, or on a busy machine undone before xprop
# could read it (the state written twice more after the first line; wine writes it at each
# change), and not the last state.
vantrel_maximise_undone() {
  local states
  states=$(vantrel_watched)
  seen "the states $(tr '\n' ';' <<<"$states")"
  { grep -q MAXIMIZED <<<"$states" || [ "$(wc -l <<<"$states")" -ge 3 ]; } &&
    ! tail -n 1 <<<"$states" | grep -q MAXIMIZED
}
vantrel_never_maximised() {
  seen "the states $(tr -s '\n\t' ';' <"$XSESSION_DIR/states")"
  ! grep -q MAXIMIZED "$XSESSION_DIR/states"
}

# Opens the About box as a person does, by the access keys of its menu and its item, each step
# a check; sets about to the box's window.
vantrel_open_about() {
  check "Alt+A opens the About menu" vantrel_open_menu alt+a
  vantrel_press a
  check "and A opens the About box" eventually vantrel_about_shown
  about=$(xsession_window "About ")
  check "the About box is drawn" eventually differs "0,0,0" xsession_pixel "$about" 2 2
}

# The About box stays open on Escape. Escape changes nothing that could be waited for: the
# space bar held down after it presses OK, which shows that the box has had the Escape and is
# still open; released, it closes the box. PRESSED is the test's way to see OK pressed (its
# state over the accessibility bus, or its face's pixels).
vantrel_escape_keeps_about() { # PRESSED...
  vantrel_press Escape
  xdotool keydown space
  check "Escape leaves the About box open: space after it presses its OK" \
    eventually vantrel_about_pressed "$@"
  xdotool keyup space
}
vantrel_about_pressed() { vantrel_about_shown && "$@"; }
