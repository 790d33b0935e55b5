#!/usr/bin/env bash
# Runs the real trainer under strace while a person uses it, and fails if it opens a file for
# writing or a connection other than the display's, the session bus's, the accessibility bus's,
# the system bus's or the system's name service's. What the window says is read over the
# accessibility bus, as a screen reader would, and the cards as pixels.
# Usage: noio.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/lib.sh"

trace=$(mktemp)
tracer=
# strace ignores TERM; its tracee, in timeout's process group, does not.
trap '[ -z "$tracer" ] || kill -- -"$tracer" 2>/dev/null; xsession_stop; rm -f "$trace"' EXIT
xsession_start && xsession_accessibility || exit 1

# LeakSanitizer cannot run under ptrace; leaks are the other tests' business. The program gets
# four waits' time, so that a fault fails the test rather than hangs it.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout -k 5 $((4 * VANTREL_WAIT)) strace -f -qq \
  -e trace=open,openat,openat2,creat,socket,connect,mkdir,rename,renameat,renameat2,unlink,unlinkat,truncate \
  -o "$trace" "$program" >/dev/null 2>&1 &
tracer=$!

# Each step of the session is a `must`: what a person waits for after a key must come, or the
# test stops there, naming the step.
slot1() { vantrel_slot1 "$win" "$top"; }
reads() { vantrel_figures_read "$pid" "$1"; }
button_is() { vantrel_button_is "$pid" "$VANTREL_TITLE" "$@"; }
button_is_not() { vantrel_button_is_not "$pid" "$VANTREL_TITLE" "$@"; }

win=$(xsession_window "$VANTREL_TITLE") || { echo "FAIL - no window"; exit 1; }
pid=$(vantrel_pid "$win")
must "the window takes the focus" xsession_activate "$win"
top=$(vantrel_client_top "$win") || { echo "FAIL - no table in the window"; exit 1; }
# Shuffle, flip a few, change the settings, then open and close the About box and close the
# window, each key once the window shows what the one before did.
was=$(slot1) colour=$(vantrel_table_colour "$win" "$top")
xdotool key Return
must "Enter shuffles: the table takes the window's colour" \
  eventually differs "$colour" vantrel_table_colour "$win" "$top"
for key in Return space Return; do
  xdotool key "$key"
  must "$key flips: slot 1 shows another card" eventually differs "$was" slot1
  was=$(slot1)
done
must "three flips leave 49 cards" reads "Cards left 49 Count * Timer off"
must "Alt+O opens the Options menu" vantrel_choose alt+o t
must "and T switches the timer on" eventually reads "Cards left 49 Count * Timer on"
was=$(slot1)
xdotool key Return
must "Enter flips" eventually differs "$was" slot1
must "and starts the timer, which counts the seconds" eventually reads "Cards left 48 Count * [1-9]* sec"
must "Alt+D opens the Decks menu" vantrel_choose alt+d 2
must "and 2 chooses two decks: Flip waits for a shuffle" eventually button_is_not Flip enabled
xdotool key Tab
must "Tab takes the focus to Shuffle" eventually button_is Shuffle focused
was=$(slot1)
xdotool key Return
must "Enter shuffles: slot 1 shows the back" eventually differs "$was" slot1
must "and the figures read two full decks" eventually reads "Cards left 104 Count 0 Timer on"
was=$(slot1)
xdotool key Return
must "Enter flips the new shoe" eventually differs "$was" slot1
# The flip starts the timer again, whose figure counts on from then.
must "and the figures read one card fewer" eventually reads "Cards left 103 Count *"
must "Alt+A opens the About menu" vantrel_choose alt+a a
must "and A the About box" eventually vantrel_about_shown
xdotool key Return
must "Enter closes the About box" eventually vantrel_no_about
must "and the window has the keyboard again" eventually xsession_focused "$win"
xdotool key alt+F4
wait "$tracer"
code=$?

check "the program ends with code 0 ($code)" [ "$code" -eq 0 ]

# Files opened for writing, created, renamed, removed or truncated, whether it worked or not.
# /dev/null is where the platform sends what it discards.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|rename|unlink|truncate' "$trace" |
  grep -v '"/dev/null"')
# Folders made. Qt tries to make its runtime folder wherever it looks for it; with none to be
# had, start-up has those tries fail.
made=$(grep -E 'mkdir\(' "$trace" | grep -v ' = -1 E')
opened=$(grep -c -E 'open(at)?\(' "$trace")
check "of the $opened files it opened, it wrote none${writes:+: $writes}" [ -z "$writes" ]
check "it made no folders${made:+: $made}" [ -z "$made" ]

# Sockets: only local ones, and connections only to the display, the session's bus, the
# accessibility bus, the system bus and glibc's name service cache.
network=$(grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET)' "$trace")
check "it opened no network sockets${network:+: $network}" [ -z "$network" ]
connections=$(grep -E 'connect\(' "$trace" |
  grep -v -E 'sun_path=@?"/tmp/\.X11-unix/X[0-9]+"' |
  grep -v -F "sun_path=\"$XSESSION_BUS_SOCKET\"" |
  grep -v -F "sun_path=\"$(sed -E 's/^unix:path=([^,]*).*/\1/' <<<"$XSESSION_ACCESSIBILITY_BUS")\"" |
  grep -v -E 'sun_path="/(var/)?run/(dbus/system_bus_socket|nscd/socket)"')
check "it connected to nothing else${connections:+: $connections}" [ -z "$connections" ]

checks_done
