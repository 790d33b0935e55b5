# shellcheck shell=bash
# A maximise in one direction on a Wayland compositor, for the compositor tests (through lib.sh,
# once waylandlog.sh's wayland_log_known has read the log's form). KWin and mutter send it as a
# configure with a new size and no maximised state; KWin adds nothing else, and mutter's tiled
# states do not reach the program through Qt 6.4. The program cannot tell it from a resize by
# hand, so it keeps the size: these checks hold the window to that, and to coming back to its
# size when the same command is given again.
#
# `one_direction_check DESKTOP LOG "W, H" STRETCH...` reads the program's protocol log
# (WAYLAND_DEBUG=client) from the line it has now: STRETCH is the command that makes the
# compositor maximise the window in one direction, and "W, H" the window geometry the program
# opened with. Every wait is bounded by VANTREL_WAIT; a failure names the desktop and what the
# log last showed.

one_direction_check() { # DESKTOP LOG "W, H" STRETCH...
  local desktop=$1 log=$2 designed=$3
  shift 3
  local from size
  from=$(($(wc -l <"$log") + 1))
  "$@"
  check "$desktop: the maximise in one direction reaches the window as a new size" \
    eventually one_direction_configured "$log" "$from" "$designed"
  size=$(one_direction_last configure "$log" "$from")
  # Without a new size the rest would check nothing.
  [ -n "$size" ] && [ "$size" != "$designed" ] || return 1
  # Qt hears of no maximised state: it sends no request to leave one, and the window takes the
  # size it was given.
  check "$desktop: the window takes it as a resize ($size)" \
    eventually one_direction_geometry "$log" "$from" "$size"
  check "$desktop: and no maximised state came with it" \
    one_direction_unmaximised "$log" "$from"
  from=$(($(wc -l <"$log") + 1))
  "$@"
  check "$desktop: the same command again brings the window back to $designed" \
    eventually one_direction_geometry "$log" "$from" "$designed"
}

# The size of the last configure, or the last window geometry (wherever it starts in the
# surface), logged from line FROM on, as "W, H".
one_direction_last() { # configure|geometry LOG FROM
  local pattern what=$1
  pattern="$(wayland_object xdg_toplevel)\.configure("
  [ "$what" = configure ] || pattern='set_window_geometry([0-9]*, [0-9]*, '
  tail -n +"$3" "$2" | grep -o "${pattern}[0-9]*, [0-9]*" | tail -n 1 |
    sed 's/.*(\([0-9]*, [0-9]*, \)\{0,1\}//'
}

one_direction_configured() { # LOG FROM "W, H": a configure since FROM, of another size
  local size
  size=$(one_direction_last configure "$1" "$2")
  seen "the last configure since the command: ${size:-none}"
  [ -n "$size" ] && [ "$size" != "$3" ] && [ "$size" != "0, 0" ]
}

one_direction_geometry() { # LOG FROM "W, H": the window's geometry since FROM is this size
  local size
  size=$(one_direction_last geometry "$1" "$2")
  seen "the window's last geometry since the command: ${size:-none}"
  [ "$size" = "$3" ]
}

one_direction_unmaximised() { # LOG FROM
  local requests
  requests=$(tail -n +"$2" "$1" | grep -o "$(wayland_object xdg_toplevel)"'\.\(un\)\{0,1\}set_maximized()')
  seen "requests: $requests"
  [ -z "$requests" ]
}

