#!/usr/bin/env bash
# A blind user's drill: the real trainer read by a real screen reader (Orca) in an X server with
# openbox, worked with real keys; checks what Orca spoke, from its debug log.
# Like a blind user, the test presses a key only once Orca has said what the last one did and
# has gone quiet, and an item of a menu only once Orca has read the open menu. Every wait is
# bounded, generously enough for a loaded machine; a wait that runs out names the step and says
# what Orca said since the key.
# Usage: screenreader.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/lib.sh"

card="(two|three|four|five|six|seven|eight|nine|ten|jack|queen|king|ace) of (clubs|diamonds|hearts|spades)"
pid=
other=
output=$(mktemp)
# What Orca said, and what the trainer printed if a check failed; then everything ends.
end_reader_session() {
  if [ -n "${SCREENREADER_LOG:-}" ]; then
    echo "What Orca $SCREENREADER_VERSION said:"
    screenreader_spoken | sed 's/^/    /'
  fi
  if [ "$check_failures" -ne 0 ] && [ -s "$output" ]; then
    echo "What the trainer printed:"
    sed 's/^/    /' "$output"
  fi
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$other" ] && kill "$other" 2>/dev/null && wait "$other" 2>/dev/null
  screenreader_stop
  xsession_stop
  rm -f "$output"
}
trap end_reader_session EXIT

xsession_start || exit 1
# xdotool (3.20160805) sends a key with the modifiers of the first entry of its key type's map
# that gives the level holding the keysym, also for the first level, which needs none. From
# xkb-data 2.48 (Debian unstable) the type of the keypad's operators and the function keys
# ("CTRL+ALT") maps Alt and Control to the first level: xdotool held Alt with the keypad's +
# (Orca 51 heard "left alt" and no review) and Control with Alt+F4. The test's keyboard leaves
# out those entries, as later xdotool ignores them: any modifiers a type does not map give the
# first level anyway.
keyboard_for_xdotool() {
  xkbcomp "$DISPLAY" - 2>/dev/null | awk '
    /^[ \t]*map\[[^]]*\]= Level1;/ { preserve = $0; sub(/^[ \t]*map/, "preserve", preserve)
      sub(/= Level1;.*$/, "=", preserve); next }
    preserve != "" && index($0, preserve) { preserve = ""; next }
    { preserve = ""; print }' | xkbcomp -w 0 - "$DISPLAY"
}
keyboard_for_xdotool || { echo "could not set up the keyboard for xdotool"; exit 1; }
screenreader_start || exit 1

# What Orca says after the mark: `press` waits until Orca is quiet, marks and presses keys;
# `heard REGEX` then waits for an utterance since the mark that matches the whole extended
# expression (Orca may add a full stop) and keeps it in $said, and its place in $said_at.
# `listen` reads what Orca has said into $spoken with one process, so that asking often takes
# little of the processor Orca needs.
step=start
marked=0 log_marked=0
spoken=()
listen() { mapfile -t spoken < <(screenreader_spoken); }
mark() {
  listen
  marked=${#spoken[@]}
  log_marked=$(screenreader_log_lines)
}
since_mark() {
  listen
  printf '%s\n' "${spoken[@]:marked}"
}
matching() { # REGEX: how many said since the mark match, in what was last listened to; the
  # first in $said and $said_at
  local i n=0
  for ((i = marked; i < ${#spoken[@]}; i++)); do
    if [[ ${spoken[i]} =~ ^($1)\.?$ ]]; then
      ((n++ == 0)) && said_at=$((i - marked + 1)) && said=${spoken[i]}
    fi
  done
  echo "$n"
}
# What a wait that gives up says it last saw: what Orca said since the key.
orca_said() {
  echo "Orca said since the key:"
  since_mark | sed 's/^/    /'
}
heard_now() { # REGEX
  seen_by orca_said
  listen
  [ "$(matching "$1")" -gt 0 ]
}
# What a flat review has read since the key, on one line.
review() { since_mark | tr '\n' ' '; }
heard() { # REGEX
  eventually heard_now "$1" || return 1
  # Once more outside a subshell, to keep $said and $said_at.
  matching "$1" >/dev/null
}
# Orca has said nothing new for 0.3 s: what the last step made it say is all said.
quiet() {
  listen
  quiet_count=${#spoken[@]} quiet_since=${EPOCHREALTIME/[.,]/}
  eventually still_quiet
}
still_quiet() { # since quiet_since, with quiet_count utterances
  listen
  if [ "${#spoken[@]}" -ne "$quiet_count" ]; then
    quiet_count=${#spoken[@]} quiet_since=${EPOCHREALTIME/[.,]/}
  fi
  seen_by last_said
  ((${EPOCHREALTIME/[.,]/} - quiet_since >= 300000))
}
last_said() { echo "Orca still speaking; last said: $(screenreader_spoken | tail -n 1)"; }
press() { # STEP KEYS...: names the step, waits for quiet, marks and presses the keys
  step=$1
  shift
  quiet
  mark
  xdotool key --delay 80 "$@"
}
# Opens a menu with Alt and its access key and waits until Orca reads its first item, as a blind
# user waits to hear the menu before choosing from it; then presses the item's access key.
# Alt is held until Orca has echoed it: Qt 6.4 hands each key to the screen reader and acts on
# it only once answered, but opens a menu from Alt and a letter at once; a late Alt then closed
# the menu it had opened (on a busy machine, six and seven times in eight). Should the menu not
# open, a user who heard none presses the keys again, and so does this, twice at most, saying
# so in the log.
alt_key() { # LETTER: Alt held until Orca has said so, then the letter
  local ok=0
  xdotool keydown alt
  heard "left alt ?" && ok=1
  xdotool key "$1"
  xdotool keyup alt
  ((ok))
}
menu_heard() { heard_now "$first_item" || vantrel_menu_shown; }
choose() { # STEP MENU-LETTER FIRST-ITEM-REGEX ITEM-KEY
  local _
  first_item=$3
  for _ in 1 2 3; do
    step="$1: the menu opens"
    quiet
    mark
    alt_key "$2" || return 1
    eventually -n 1/6 menu_heard 2>/dev/null && break
    echo "  [$1] after Alt+$2 no menu is open and Orca said: $(since_mark | tr '\n' ' '); again" >&2
  done
  heard "$3" || return 1
  # A change said with the button the focus comes back to needs an Orca that no longer holds
  # the button's old description (see screenreader-session.sh), as it no longer does by the
  # time a person has heard the menu and chosen.
  if [ -n "$SCREENREADER_FORGETS" ]; then
    step="$1: Orca $SCREENREADER_VERSION forgets the descriptions it said before the menu"
    eventually screenreader_logged_since "$log_marked" "$SCREENREADER_FORGETS" || return 1
  fi
  press "$1" "$4"
}
# The change is said once: after Orca has gone quiet, one utterance since the key says it,
# alone or as a notification.
once() { # REGEX
  quiet
  local n
  listen
  n=$(matching "(notification )?($1)")
  [ "$n" -eq 1 ] && return 0
  {
    echo "  [$step] /$1/ was said $n times; Orca said since the key:"
    since_mark | sed 's/^/    /'
  } >&2
  return 1
}
# A check that Orca said something else before: utterance numbers in order.
before() { [ "$1" -lt "$2" ] || { echo "  [$step] in the wrong order:" >&2; since_mark | sed 's/^/    /' >&2; return 1; }; }
# Each check of the drill is a `must`: once one fails, the steps after it cannot follow.

# Where-am-I (the keypad's Enter) on BUTTON names it and repeats the last change, CHANGE: Orca 43
# in one utterance ("Shuffle push button <change>"), Orca 48 and 51 in several, the button's
# name and role first and the change after it (with, between them, the last letter of the
# button's key binding). On a busy machine Orca may answer the key after the 100 ms Qt waits
# for it, and Qt then presses the button as well (it says so: "keyEventError"). Where-am-I may
# then repeat the change that press made, which must be heard too; it is logged, kept in
# $leaked, and the drill goes on from there.
change="(notification )?(shuffled, [0-9]+ cards|($card, )*$card, [0-9]+ left.*)"
changes_after() { # UTTERANCE-NUMBER: the changes said since the mark after that one, a line each
  local i
  for ((i = marked + $1; i < ${#spoken[@]}; i++)); do
    [[ ${spoken[i]} =~ ^($change)\.?$ ]] && printf '%s\n' "${spoken[i]}"
  done
}
where_am_i() { # BUTTON CHANGE
  local errors repeated after=0 other
  leaked=
  errors=$(grep -c keyEventError "$output")
  press "where-am-I on $1" KP_Enter
  if [ "$SCREENREADER_WHERE_AM_I" = one ]; then
    heard "$1 $SCREENREADER_BUTTON .+" || return 1
    repeated=${said#"$1 $SCREENREADER_BUTTON "}
  else
    heard "$1 $SCREENREADER_BUTTON" || return 1
    after=$said_at
    eventually eval '[ -n "$(listen; changes_after "$after")" ]' || return 1
    repeated=$(listen; changes_after "$after" | head -n 1)
    repeated=${repeated#notification }
  fi
  repeated=${repeated%.}
  quiet
  listen
  if [ "$(grep -c keyEventError "$output")" -gt "$errors" ]; then
    # The press Qt made: a change said since the key other than the one where-am-I repeats.
    other=$(changes_after 0 | sed -E 's/^notification //; s/\.$//' | grep -v -x -F -- "$2" | head -n 1)
    if [ -n "$other" ] || eventually heard_now "$change" 2>/dev/null; then
      if [ -z "$other" ]; then
        matching "$change" >/dev/null
        other=${said#notification }
        other=${other%.}
      fi
      leaked=$other
      echo "  [$step] Qt took the key back from Orca and pressed $1 too: $leaked" >&2
      [ "$repeated" = "$2" ] || [ "$repeated" = "$leaked" ] && return 0
    fi
  fi
  [ "$repeated" = "$2" ] || { echo "  [$step] repeated \"$repeated\", not \"$2\"" >&2; return 1; }
}

# A flat review of the whole window: the keypad's + twice. Orca 51 (51.1) takes the release of
# the first + for that of the last review's + and reads the window that review read again
# (flat_review_presenter.py, last_input_event_was_review_command): as a user who heard the old
# window would, the test first enters and leaves flat review (the keypad's -), which ends it.
review_window() { # STEP
  if [ "$SCREENREADER_REVIEW_AGAIN" = stale ]; then
    press "$1: into flat review" KP_Subtract
    heard "Entering flat review" || return 1
    press "$1: out of flat review" KP_Subtract
    heard "Leaving flat review" || return 1
  fi
  press "$1" KP_Add KP_Add
}

# Windows by their titles: one is shown; the one with the keyboard focus.
window_named() { xsession_first_window "^$1\$" >/dev/null; }
active_is() { seen_by orca_said; [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# The Hi/Lo count of the cards named in a text, and what the count's words say.
hilo() {
  grep -E -o "$card" <<<"$1" | awk '
    /^(two|three|four|five|six) / { n++ }
    /^(ten|jack|queen|king|ace) / { n-- }
    END { print n + 0 }'
}
count_words() {
  local n=$1
  if [ "$n" -gt 0 ]; then echo "count plus $n"; elif [ "$n" -lt 0 ]; then echo "count minus ${n#-}"; else echo "count 0"; fi
}

# Another window, to switch to and back later; opened first, so that the trainer opens over it.
xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
other=$!
step="another window opens"
must "another window opens" eventually window_named "xmessage"

mark
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$output" 2>&1 &
pid=$!
win=$(xsession_window "$VANTREL_TITLE") || { echo "no window"; exit 1; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1
must "at start Orca $SCREENREADER_VERSION reads the focused Shuffle button" heard "Shuffle $SCREENREADER_BUTTON"

choose "Alt+F, 4" f "flip 1( checked)?" 4
must "Alt+F, 4 says the new flip size and that Flip waits for a shuffle, once" \
  eval 'heard "(notification )?4 cards a flip, Flip waits for a shuffle" && once "4 cards a flip, Flip waits for a shuffle"'
press "Enter on Shuffle" Return
must "Enter on Shuffle moves to Flip, which Orca names" heard "Flip $SCREENREADER_BUTTON"
must "  and says the size of the fresh shoe once" \
  eval 'heard "(notification )?shuffled, 52 cards" && once "shuffled, 52 cards"'

# Thirteen flips of four cards go through one deck. Each is said once and names its four cards,
# the cards left and, while it is shown, the count, which must be the Hi/Lo sum of the cards
# heard so far.
running=0
for flip in $(seq 13); do
  left=$((52 - 4 * flip))
  if [ "$flip" -eq 2 ]; then
    choose "Alt+O, S hides the count" o "Timer( not checked)?" s
    must "hiding the count says so, once" eval 'heard "(notification )?count hidden" && once "count hidden"'
  fi
  if [ "$flip" -eq 3 ]; then
    choose "Alt+O, S shows the count" o "Timer( not checked)?" s
    must "showing the count again says the count of the flips heard, once" \
      eval 'heard "(notification )?$(count_words "$running")" && once "$(count_words "$running")"'
  fi
  press "flip $flip" Return
  if [ "$flip" -eq 2 ]; then
    must "a flip with the count hidden names its cards and the cards left, no count" \
      heard "(notification )?($card, ){4}$left left"
  else
    must "flip $flip names four cards, $left left and the count" \
      heard "(notification )?($card, ){4}$left left, count (0|plus [0-9]+|minus [0-9]+)(, shoe finished)?"
  fi
  flip_said=${said#notification }
  flip_said=${flip_said%.}
  if [ "$flip" -lt 13 ]; then
    must "  and is said once" once "$flip_said"
  fi
  running=$((running + $(hilo "$flip_said")))
  if [ "$flip" -ne 2 ]; then
    must "  and the count is the sum of the cards heard" grep -q -- "$(count_words "$running")" <<<"$flip_said"
  else
    # A review reads the figures around the hidden count, and nothing where it stood.
    must "Orca reviews the window" review_window "flat review with the count hidden"
    no_figure() { seen_by orca_said; review | grep -E -q "Cards left $left +Count +Timer off"; }
    must "flat review with the count hidden reads the cards left and no count" \
      eventually no_figure
  fi
done
must "the flip that empties the shoe says so" grep -q -E -- "0 left, count 0, shoe finished$" <<<"$flip_said"
must "  and moves to Shuffle, which Orca names" heard "Shuffle $SCREENREADER_BUTTON"
must "  and says the flip once" once "$flip_said"

focused=Shuffle
must "where-am-I on Shuffle repeats the last flip" where_am_i Shuffle "$flip_said"
if [ -n "$leaked" ]; then
  must "  the press Qt made as well shuffled, and Orca names Flip" heard "Flip $SCREENREADER_BUTTON"
  focused=Flip
fi

# The About box: Orca reads its title and text as it opens, then the OK button; the text can be
# reviewed; each way of closing it brings Orca back to the focused button. (With a screen
# reader the keypad's Enter is where-am-I, not a key for the box.)
about_place() { # the box's client area on the screen: x y width
  local about
  about=$(xdotool search --onlyvisible --name '^About $' 2>/dev/null | head -n 1) || return 1
  xwininfo -id "$about" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $2 } END { print x, y, w }'
}
for way in Enter space Alt+F4 "a click on OK" "a click on the close box"; do
  choose "About... to be closed by $way" a "About\.\.\." a
  must "the About box opens: Orca says its title, name, version and address" \
    heard "About +dialog,? Vantrel, Version [0-9.]+, https?://[^ ]+"
  text_at=$said_at
  must "  then the OK button" heard "OK $SCREENREADER_BUTTON"
  must "  in that order" before "$text_at" "$said_at"
  if [ "$way" = Enter ]; then
    must "Orca reviews the box" review_window "review of the About box"
    # Line by line (Orca 43, 48), or as the one label that holds the lines (Orca 51).
    in_the_box() { seen_by orca_said; review | grep -E -q "Vantrel,? +Version [0-9.]+,? +https?://[^ ]+ +OK"; }
    must "flat review reads the box's name, version, address and OK" eventually in_the_box
  fi
  read -r x y width < <(about_place)
  case $way in
    Enter) press "$way closes the About box" Return ;;
    space) press "$way closes the About box" space ;;
    Alt+F4) press "$way closes the About box" alt+F4 ;;
    "a click on OK")
      quiet
      mark
      step="$way closes the About box"
      xdotool mousemove $((x + 148)) $((y + 121)) click 1
      ;;
    *)
      quiet
      mark
      step="$way closes the About box"
      # openbox's close button, the last at the right of the title bar.
      xdotool mousemove $((x + width - 9)) $((y - 10)) click 1
      ;;
  esac
  must "$way closes the About box" eventually vantrel_no_about
  must "  and Orca names the focused $focused button" heard "$focused $SCREENREADER_BUTTON"
done

# Another window and back, with the window manager's Alt+Tab: Orca names the focused button
# again. (Moved by a program rather than a key, the focus would leave Orca none the wiser.)
press "a switch to another window" alt+Tab
step="a switch to another window"
must "Alt+Tab goes to the other window" eventually active_is "xmessage"
press "a switch back to the trainer" alt+Tab
must "Alt+Tab comes back to the trainer" eventually active_is "$VANTREL_TITLE"
must "  and Orca names the focused $focused button" heard "$focused $SCREENREADER_BUTTON"

choose "Alt+D, 4" d "1 deck( checked)?" 4
must "Alt+D, 4 says four decks and that Flip waits for a shuffle, once" \
  eval 'heard "(notification )?4 decks, Flip waits for a shuffle" && once "4 decks, Flip waits for a shuffle"'
if [ "$focused" = Flip ]; then
  # Flip, which had the focus, waits for a shuffle, and no control has the focus: Tab.
  press "Tab to Shuffle" Tab
  must "Tab goes to Shuffle" heard "Shuffle $SCREENREADER_BUTTON"
fi
press "Enter on Shuffle" Return
must "Enter on Shuffle says the four-deck shoe, once" \
  eval 'heard "(notification )?shuffled, 208 cards" && once "shuffled, 208 cards"'
press "the first flip of four decks" Return
must "the first flip of it names four cards and 204 left" \
  heard "(notification )?($card, ){4}204 left, count (0|plus [0-9]+|minus [0-9]+)"
flip_said=${said#notification }
flip_said=${flip_said%.}
must "  and is said once" once "$flip_said"
must "where-am-I on Flip repeats that flip" where_am_i Flip "$flip_said"
[ -n "$leaked" ] && flip_said=$leaked
# The figures the last flip left: the cards left, and the count as the window shows it.
left=$(grep -E -o "[0-9]+ left" <<<"$flip_said" | cut -d' ' -f1)
running=$(sed -E 's/.*count (plus )?//; s/minus /-/' <<<"$flip_said")

# Flat review reads the whole window, not only the panel that holds the focus, and the count's
# figure after the count was hidden and shown again.
must "Orca reviews the window" review_window "flat review"
in_order() { seen_by orca_said; review | grep -E -q "Cards left $left Count $running Timer off.*($card.*){4}.*Shuffle Flip"; }
must "flat review reads the figures with the count, the cards on the table and both buttons" \
  eventually in_order

checks_done
