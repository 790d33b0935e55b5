#!/usr/bin/env bash
# Runs the real trainer under strace while a person uses it, and fails if it opens a file for
# writing or a connection other than the display's, the desktop bus's or the system's name
# service's.
# Usage: noio.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/xsession.sh"

xsession_start
trace=$(mktemp)
trap 'xsession_stop; rm -f "$trace"' EXIT

# LeakSanitizer cannot run under ptrace; leaks are the other tests' business.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -e trace=open,openat,openat2,creat,socket,connect,mkdir,rename,renameat,renameat2,unlink,unlinkat,truncate \
  -o "$trace" "$program" >/dev/null 2>&1 &
tracer=$!
win=$(xsession_window "Card counting     Hi / Lo") || { echo "FAIL - no window"; exit 1; }
xdotool windowactivate --sync "$win" >/dev/null 2>&1
sleep 0.3
# Shuffle, flip a few, open and close the About box, change the settings, then quit.
xdotool key --delay 60 Return Return space Return alt+a a Return alt+o t Return alt+d 2 Tab Return Return
sleep 0.3
xdotool key alt+F4
wait "$tracer"
code=$?

failures=0
report() {
  failures=$((failures + 1))
  echo "FAIL - $1"
}

[ "$code" -eq 0 ] || report "the program ended with code $code"

# Files opened for writing, created, renamed, removed or truncated, whether it worked or not.
# /dev/null is where the platform sends what it discards.
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|rename|unlink|truncate' "$trace" |
  grep -v '"/dev/null"')
# Folders made. Qt tries to make its runtime folder wherever it looks for it; with none to be
# had, start-up has those tries fail.
made=$(grep -E 'mkdir\(' "$trace" | grep -v ' = -1 E')
[ -z "$writes" ] || report "it wrote files: $writes"
[ -z "$made" ] || report "it made folders: $made"

# Sockets: only local ones, and connections only to the display, the session's desktop bus (the
# accessibility bus among it) and glibc's name service cache.
network=$(grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET)' "$trace")
[ -z "$network" ] || report "it opened network sockets: $network"
connections=$(grep -E 'connect\(' "$trace" |
  grep -v -E 'sun_path=@?"/tmp/\.X11-unix/X[0-9]+"' |
  grep -v -E 'sun_path="/(var/)?run/nscd/socket"' |
  grep -v -E 'sun_path=@?"(/run/user/[0-9]+/(bus|at-spi/bus[^"]*)|/(var/)?run/dbus/system_bus_socket|/tmp/dbus-[^"]*)"')
[ -z "$connections" ] || report "it connected elsewhere: $connections"

opened=$(grep -c -E 'open(at)?\(' "$trace")
if [ "$failures" -eq 0 ]; then
  echo "ok   - $opened files opened, all for reading; no network, no other connection"
  echo "1 passed, 0 failed"
else
  echo "0 passed, $failures failed"
fi
[ "$failures" -eq 0 ]
