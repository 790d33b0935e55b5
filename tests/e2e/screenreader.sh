#!/usr/bin/env bash
# A blind user's drill: the real trainer read by a real screen reader (Orca) in an X server with
# openbox, worked with real keys; checks what Orca spoke, from its debug log.
# Usage: screenreader.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/xsession.sh"
source "$here/screenreader-session.sh"
source "$here/../checks.sh"

title="Card counting     Hi / Lo"
card="(two|three|four|five|six|seven|eight|nine|ten|jack|queen|king|ace) of (clubs|diamonds|hearts|spades)"

pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  screenreader_stop
  xsession_stop
}
trap finish EXIT

xsession_start
screenreader_start || exit 1

# What Orca says after the mark: `mark` before a key press, then `heard REGEX` waits up to five
# seconds for an utterance since the mark that matches the whole extended expression (Orca may
# add a full stop), and prints it.
mark() { marked=$(screenreader_spoken | wc -l); }
since_mark() { screenreader_spoken | tail -n +$((marked + 1)); }
heard() {
  local pattern=$1 i line
  for i in $(seq 50); do
    line=$(since_mark | grep -E -x -m 1 -- "($pattern)\.?") && { echo "$line"; return 0; }
    sleep 0.1
  done
  echo "  waited for /$pattern/; Orca said since:" >&2
  since_mark | sed 's/^/    /' >&2
  return 1
}
# Waits (up to five seconds) until Orca has said nothing new for half a second, so that what
# the last step made it say is not taken for what the next one does.
quiet() {
  local i before now
  before=$(screenreader_spoken | wc -l)
  for i in $(seq 10); do
    sleep 0.5
    now=$(screenreader_spoken | wc -l)
    [ "$now" -eq "$before" ] && return 0
    before=$now
  done
}
press() {
  quiet
  mark
  xdotool key --delay 80 "$@"
}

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

mark
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
pid=$!
win=$(xsession_window "$title") || { echo "no window"; exit 1; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1
check "at start Orca reads the focused Shuffle button" heard ".*Shuffle.*" >/dev/null

press alt+f 4
check "Alt+F, 4 says the new flip size and that Flip waits for a shuffle" \
  heard "(notification )?4 cards a flip, Flip waits for a shuffle" >/dev/null
press Return
check "Enter on Shuffle says the size of the fresh shoe" heard "(notification )?shuffled, 52 cards" >/dev/null

# Thirteen flips of four cards go through one deck. Each names its four cards, the cards left
# and, while it is shown, the count, which must be the Hi/Lo sum of the cards heard so far.
running=0
for flip in $(seq 13); do
  left=$((52 - 4 * flip))
  if [ "$flip" -eq 2 ]; then
    press alt+o s
    check "hiding the count says so" heard "(notification )?count hidden" >/dev/null
  fi
  if [ "$flip" -eq 3 ]; then
    press alt+o s
    check "showing the count again says the count of the flips heard" \
      heard "(notification )?$(count_words "$running")" >/dev/null
  fi
  press Return
  if [ "$flip" -eq 2 ]; then
    said=$(heard "(notification )?($card, ){4}$left left")
    check "a flip with the count hidden names its cards and the cards left, no count" \
      test -n "$said"
  else
    said=$(heard "(notification )?($card, ){4}$left left, count (0|plus [0-9]+|minus [0-9]+)(, shoe finished)?")
    check "flip $flip names four cards, $left left and the count" test -n "$said"
  fi
  running=$((running + $(hilo "$said")))
  if [ "$flip" -ne 2 ]; then
    check "  and the count is the sum of the cards heard" grep -q -- "$(count_words "$running")" <<<"$said"
  fi
done
check "the flip that empties the shoe says so" grep -q -E -- "0 left, count 0, shoe finished\.?$" <<<"$said"

press KP_Enter
check "where-am-I on Shuffle repeats the last flip" \
  heard "Shuffle push button ($card, ){4}0 left, count 0, shoe finished" >/dev/null

press alt+d 4
check "Alt+D, 4 says four decks and that Flip waits for a shuffle" \
  heard "(notification )?4 decks, Flip waits for a shuffle" >/dev/null
press Return
check "Enter on Shuffle says the four-deck shoe" heard "(notification )?shuffled, 208 cards" >/dev/null
press Return
check "the first flip of it names four cards and 204 left" \
  heard "(notification )?($card, ){4}204 left, count (0|plus [0-9]+|minus [0-9]+)" >/dev/null
press KP_Enter
check "where-am-I on Flip repeats that flip" \
  heard "Flip push button ($card, ){4}204 left, count (0|plus [0-9]+|minus [0-9]+)" >/dev/null

# Flat review reads the whole window, not only the panel that holds the focus.
press KP_Add KP_Add
review() { since_mark | tr '\n' ' '; }
in_order() { review | grep -E -q "Cards left.*204.*Count.*($card.*){4}.*Shuffle.*Flip"; }
check "flat review reads the figures, the cards on the table and both buttons" eventually in_order

echo "What Orca said:"
screenreader_spoken | sed 's/^/    /'

checks_done
