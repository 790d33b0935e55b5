# shellcheck shell=bash
# A numbered list of checks for the shell tests, closing with "N passed, N failed", and the one
# wait they all use. Sourced (the end-to-end tests through tests/e2e/lib.sh); sourced twice, it
# keeps the tally.
# `check WHAT COMMAND...` runs one, `checks_done` prints the tally and fails on any;
# `eventually COMMAND...` waits for a command to succeed; `expect WHAT COMMAND...` is a check
# that, when it fails, adds what the test's window_seen says of its window.
check_passes=${check_passes:-0}
check_failures=${check_failures:-0}

# How long one wait may last, in seconds: what a person waits for comes within a second on a
# quiet machine and within a few on a busy one; beyond this the step has failed.
VANTREL_WAIT=${VANTREL_WAIT:-30}

# The step under way, which a wait that gives up names: each check sets it to what it checks,
# and a script may set it for the waits between its checks.
step=

check() { # description, then a command that must succeed
  local what=$1
  shift
  step=$what
  check_seen='' check_seen_by=()
  if "$@"; then
    check_passes=$((check_passes + 1))
    echo "ok   - $what"
  else
    check_failures=$((check_failures + 1))
    echo "FAIL - $what"
    # A wait has said what it last saw already.
    if [ "$1" != eventually ]; then
      [ ${#check_seen_by[@]} -eq 0 ] || check_seen=$("${check_seen_by[@]}")
      [ -z "$check_seen" ] || echo "  seen: $check_seen"
    fi
  fi
}

expect() { # WHAT COMMAND...
  local what=$1
  shift
  step=$what
  if "$@"; then check "$what" true; else check "$what; last seen: $(window_seen)" false; fi
}

checks_done() {
  echo "$check_passes passed, $check_failures failed"
  [ "$check_failures" -eq 0 ]
}

# What a condition last looked at, for the message of a wait that gave up: a condition that
# reads something calls `seen WHAT` (differs and same do), or `seen_by COMMAND...` when putting
# it into words takes time: the command then runs once, when the wait gives up.
seen() { check_seen="$*" check_seen_by=(); }
seen_by() { check_seen='' check_seen_by=("$@"); }

# A command that must succeed within VANTREL_WAIT seconds of the clock, tried again and again,
# at first every twentieth of a second, then less often (a command that is slow to try does not
# stretch the wait). The command runs in this shell, so it may keep what it found. When it gives
# up it says on stderr which step waited, for what, and what the command last saw.
# `-n N` makes the bound N times that: N=2 for a whole desktop coming up, N=1/6 (5 s) for the
# glance a person gives a key before pressing it again.
eventually() { # [-n N] COMMAND...
  local times=1
  if [ "$1" = -n ]; then
    times=$2
    shift 2
  fi
  [[ $times == */* ]] || times=$times/1
  local bound=$((VANTREL_WAIT * 1000000 * ${times%/*} / ${times#*/}))
  local end=$((${EPOCHREALTIME/[.,]/} + bound)) pause=0.05
  check_seen='' check_seen_by=()
  until "$@"; do
    if ((${EPOCHREALTIME/[.,]/} >= end)); then
      [ ${#check_seen_by[@]} -eq 0 ] || check_seen=$("${check_seen_by[@]}")
      echo "  [${step:-no step named}] gave up after $((bound / 1000000)) s waiting for: $*" >&2
      [ -z "$check_seen" ] || echo "  last seen: $check_seen" >&2
      return 1
    fi
    sleep "$pause"
    case $pause in 0.05) pause=0.1 ;; 0.1) pause=0.2 ;; esac
  done
}

differs() { # OLD COMMAND...: the command prints something now, and not OLD
  local old=$1 now
  shift
  now=$("$@")
  seen "${now:-nothing}"
  [ -n "$now" ] && [ "$now" != "$old" ]
}

same() { # OLD COMMAND...: what the command prints now is OLD
  local old=$1 now
  shift
  now=$("$@")
  seen "$now"
  [ "$now" = "$old" ]
}
