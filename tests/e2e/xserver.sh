# shellcheck shell=bash
# An X server of a test's own (Xvfb) and a window manager on it: the one way every script here
# starts them, the end-to-end tests and benchmarks (through lib.sh), the desktops' runners,
# tests/x11session.sh and tests/wine/run.sh. Sourced after tests/checks.sh, whose wait it uses:
# each wait lasts at most VANTREL_WAIT seconds.
#
# `xserver_start DIR [WIDTHxHEIGHT [OPTION...]]` starts Xvfb (1280x800 by default, Xvfb's
# OPTIONs after the size) with its log in DIR, sets XSERVER_XVFB to its PID and exports DISPLAY.
# `xserver_wm_start DIR COMMAND...` starts a window manager on it, its log in DIR/wm.log, sets
# XSERVER_WM and waits until it manages the screen. Either, when what it starts does not come
# up, says so on stderr with the end of its log and returns 1, leaving the PID set for
# `xserver_stop`, which ends the window manager and the X server and may be called any time,
# also twice. `xserver_end PID` asks any process to end, then makes it.

XSERVER_XVFB=
XSERVER_WM=

xserver_start() { # DIR [WIDTHxHEIGHT [OPTION...]]
  local dir=$1 size=${2:-1280x800}
  shift $(($# < 2 ? $# : 2))
  # The server picks a free display and writes its number to the file.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  XSERVER_XVFB=$!
  xserver_await "$XSERVER_XVFB" test -s "$dir/display" ||
    { xserver_failed "the X server (Xvfb)" "$XSERVER_XVFB" "$dir/xvfb.log"; return 1; }
  DISPLAY=":$(head -n 1 "$dir/display")"
  export DISPLAY
}

xserver_wm_start() { # DIR COMMAND...
  local dir=$1
  shift
  "$@" >"$dir/wm.log" 2>&1 &
  XSERVER_WM=$!
  xserver_await "$XSERVER_WM" xserver_wm_ready ||
    { xserver_failed "the window manager ($1)" "$XSERVER_WM" "$dir/wm.log"; return 1; }
}
# A window manager marks the root window once it manages the screen.
xserver_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

xserver_stop() {
  if [ -n "$XSERVER_WM" ]; then xserver_end "$XSERVER_WM"; fi
  if [ -n "$XSERVER_XVFB" ]; then xserver_end "$XSERVER_XVFB"; fi
  XSERVER_WM='' XSERVER_XVFB=
}

# Waits up to VANTREL_WAIT seconds for a command to succeed while process PID lives.
xserver_await() { # PID COMMAND...
  local pid=$1
  shift
  eventually xserver_ready_or_gone "$pid" "$@" && kill -0 "$pid" 2>/dev/null
}
xserver_ready_or_gone() { # PID COMMAND...: stops the wait early when PID has ended
  local pid=$1
  shift
  "$@" || ! kill -0 "$pid" 2>/dev/null
}

xserver_failed() { # WHAT PID LOG: says on stderr what did not come up, and why
  local why="did not come up within $VANTREL_WAIT seconds"
  kill -0 "$2" 2>/dev/null || why="ended before it came up"
  {
    echo "$1 $why; the end of its output:"
    tail -n 10 "$3" | sed 's/^/  | /'
  } >&2
}

# Asks a process to end, then makes it; safe under `set -e`, as it runs from EXIT traps.
xserver_end() { # PID
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
