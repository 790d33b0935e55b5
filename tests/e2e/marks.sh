# shellcheck shell=bash
# The processes of a test's desktop sessions, marked so that they can be ended by PID once a
# session is over: what a session's bus starts for it (KWin's kglobalaccel5) outlives the bus and
# holds its output open. Sourced by the desktop tests.
#
# `marks_begin NAME` exports the mark that every process started from then on inherits;
# `marked` lists the marked processes; `end_marked` asks them to end, and makes those that are
# still there after five seconds.
# `marks_run_sessions SCRIPT PROGRAM DESKTOP...` runs `SCRIPT --session DESKTOP PROGRAM` for each
# desktop in a session bus of its own, for VANTREL_DESKTOP_SESSION_SECONDS at most (the build's
# bound, from which the tests' time-outs are reckoned too), ends what each left behind, and exits
# with 1 naming the desktops that failed, or 0.
# `desktop_profiles DIR` lists the desktops that have a profile (NAME.sh) in DIR.

marks_begin() { # NAME
  export VANTREL_DESKTOP_MARK="vantrel-$1-$$-$EPOCHSECONDS"
}

marked() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    grep -qzx "VANTREL_DESKTOP_MARK=$VANTREL_DESKTOP_MARK" "$environ" 2>/dev/null &&
      basename "$(dirname "$environ")"
  done
}

end_marked() {
  local pid
  for pid in $(marked); do kill "$pid" 2>/dev/null; done
  for _ in $(seq 50); do [ -z "$(marked)" ] && return; sleep 0.1; done
  for pid in $(marked); do kill -KILL "$pid" 2>/dev/null; done
}

marks_run_sessions() { # SCRIPT PROGRAM DESKTOP...
  local script=$1 program=$2 desktop code log failed=()
  shift 2
  trap end_marked EXIT
  # What the bus starts takes the bus's environment: KWin's kglobalaccel5 finds no platform for
  # its keys under the test runner's QT_QPA_PLATFORM=offscreen.
  unset QT_QPA_PLATFORM
  log=$(mktemp)
  for desktop in "$@"; do
    echo "# $desktop"
    # Into a file: a process the bus started may hold a pipe open after the session has ended.
    timeout -k 5 "$VANTREL_DESKTOP_SESSION_SECONDS" dbus-run-session -- bash "$script" --session "$desktop" "$program" >"$log" 2>&1
    code=$?
    cat "$log"
    [ "$code" -ne 124 ] || echo "FAIL - $desktop: the session ran out of its $VANTREL_DESKTOP_SESSION_SECONDS s and was ended"
    end_marked
    [ "$code" -eq 0 ] || failed+=("$desktop")
  done
  rm -f "$log"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED on: ${failed[*]}"
    exit 1
  fi
  echo "passed on: $*"
  exit 0
}

desktop_profiles() { # DIR
  local profile
  for profile in "$1"/*.sh; do
    profile=${profile##*/}
    echo "${profile%.sh}"
  done
}
