# A numbered list of checks for the shell tests, closing with "N passed, N failed".
# Sourced; `check WHAT COMMAND...` runs one, `checks_done` prints the tally and fails on any.
# Sourced twice (the X session helpers source it too), it keeps the tally.
check_passes=${check_passes:-0}
check_failures=${check_failures:-0}

check() { # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then
    check_passes=$((check_passes + 1))
    echo "ok   - $what"
  else
    check_failures=$((check_failures + 1))
    echo "FAIL - $what"
  fi
}

checks_done() {
  echo "$check_passes passed, $check_failures failed"
  [ "$check_failures" -eq 0 ]
}

# A command that must succeed within five seconds of the clock, tried every twentieth of a
# second (a command that is slow to try does not stretch the wait).
eventually() {
  local end=$((${EPOCHREALTIME/[.,]/} + 5000000))
  until "$@"; do
    ((${EPOCHREALTIME/[.,]/} < end)) || return 1
    sleep 0.05
  done
}

steadily() { # a command that must keep succeeding for half a second: for what must not happen
  local i
  for i in $(seq 5); do
    "$@" || return 1
    sleep 0.1
  done
}

differs() { # OLD COMMAND...: what the command prints now is not OLD
  local old=$1
  shift
  [ "$("$@")" != "$old" ]
}

same() { # OLD COMMAND...: what the command prints now is OLD
  local old=$1
  shift
  [ "$("$@")" = "$old" ]
}
