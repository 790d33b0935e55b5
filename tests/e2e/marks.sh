# The processes of a test's desktop sessions, marked so that they can be ended by PID once a
# session is over: what a session's bus starts for it (KWin's kglobalaccel5) outlives the bus and
# holds its output open. Sourced by the desktop tests.
#
# `marks_begin NAME` exports the mark that every process started from then on inherits;
# `marked` lists the marked processes; `end_marked` asks them to end, and makes those that are
# still there after five seconds.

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
