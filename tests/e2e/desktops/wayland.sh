#!/usr/bin/env bash
# The show command and the maximise lock under the Wayland compositors of today's desktops: for
# each, in an X server (sway: headless) and a session bus of the test's own, -maximized opens
# the window maximised on every start with its controls at their places, -iconic asks to start
# minimised, every maximise and fullscreen request the compositor offers is undone back to the
# size the window had before (a maximise in one direction, which reaches the window as a plain
# new size, is kept as a resize), and after a key combination the compositor took, Enter
# shuffles and flips at once. The window names itself the trainer; on weston, the window asks
# to leave each state the compositor's keys put it in, Enter shuffles and flips, and Game, Exit
# ends the program with code 0. How long a larger frame was on screen meanwhile is printed
# ("frames:" lines) for bench/largeframes.sh, which holds it to its bound.
# What sets one compositor apart (how it starts, its frame and keys, the requests it offers, how
# a user resizes a window there, whether it minimises) is in its profile, wayland/NAME.sh, which
# this script sources in that compositor's session; the desktop settings below are what a
# profile may set, and the desktop_ functions it may define.
# Usage: wayland.sh PATH-TO-vantrel [COMPOSITOR...]   (every profile in wayland/ by default)
# VANTREL_DESKTOP_STARTS sets the number of maximised starts per compositor (20).
#
# What the window is told and does is read from its Wayland debug log (WAYLAND_DEBUG=client):
# each configure's size and the length of its list of states (the log shows no more of the
# list), the window geometry it answers with, and the requests it sends. What it draws is read
# from a picture of the compositor's output.
# shellcheck source-path=SCRIPTDIR/.. # the library sources its parts from its own folder
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The program: the first argument, or in a session (--session COMPOSITOR PROGRAM) the third.
program=$1
[ "$program" != --session ] || program=$3
source "$here/../lib.sh"

if [ "$1" != --session ]; then
  shift
  compositors=("$@")
  [ ${#compositors[@]} -gt 0 ] || mapfile -t compositors < <(desktop_profiles "$here/wayland")
  # The menu bar's height (the font's and Qt's) gives the designed window's: measured on X11,
  # where the window's pixels can be read before any compositor is started, in the designed
  # window with its controls in place.
  VANTREL_MENU_BAR=$(vantrel_menu_bar) || {
    echo "FAIL - on X11 the window is not the designed one, its controls in place, below its menu bar"
    exit 1
  }
  echo "ok   - on X11 the window is the designed one, its controls in place, below its $VANTREL_MENU_BAR-pixel menu bar"
  export VANTREL_MENU_BAR
  marks_begin compositors
  marks_run_sessions "$0" "$program" "${compositors[@]}"
fi

# One compositor's session, inside its own bus.
compositor=$2
starts=${VANTREL_DESKTOP_STARTS:-20}

dir=$(mktemp -d)
mkdir -m 700 "$dir/home" "$dir/runtime" "$dir/config"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/config
unset QT_QPA_PLATFORM XDG_CACHE_HOME XDG_DATA_HOME SESSION_MANAGER XAUTHORITY WAYLAND_DISPLAY \
  DISPLAY
server='' pid='' desktop_helpers=()
end_compositor_session() {
  local helper
  [ -z "$pid" ] || xserver_end "$pid"
  [ -z "$XSESSION_ACCESSIBILITY" ] || xserver_end "$XSESSION_ACCESSIBILITY"
  for helper in "${desktop_helpers[@]}"; do xserver_end "$helper"; done
  [ -z "$server" ] || xserver_end "$server"
  xserver_stop
  rm -rf "$dir"
}
trap end_compositor_session EXIT
fail() { # says why the session cannot go on, and ends it
  step="$compositor: $*"
  echo "FAIL - $compositor: $*"
  checks_done
  exit 1
}
[ -r "$here/wayland/$compositor.sh" ] || fail "no profile $here/wayland/$compositor.sh"
wayland_log_known || fail "the program's Wayland log cannot be read"
# The accessibility bus, over which the window's figures are read.
xsession_accessibility "$dir" || fail "no accessibility bus"

# What a compositor's profile may set, and what it is when the profile does not: the size a
# maximised window is told (the output less what the compositor keeps, in window geometry, Qt's
# frame included where Qt draws it), where the client area of a maximised window starts in the
# output, and what the frame Qt draws where the compositor draws none adds to the window's width
# and height (0,0 where the compositor draws it), with the place of its maximise button as
# click_title takes it.
maximised_size='' maximised_origin=''
# Qt's own frame before Qt 6.8, and from then where no other is asked for: 3 pixels at the
# sides and at the bottom, a title bar of 30 at the top; its maximise button 37 pixels in from
# the right. Maximised, it keeps its frame.
qt_frame=6,33 maximise_button=-37,-15
# It runs headless: it draws into no window of an X server, which then is not started, and no
# X pointer or keyboard reaches it.
desktop_headless=false
# What a window that asks to start minimised gets: hidden (hides), shown all the same (asks),
# or no minimising at all (no).
desktop_minimises=hides
# Its profile defines:
#   desktop_start          starts it on $socket (server, its PID; desktop_helpers, what else it
#                          started, ended with the session), and may set the settings above
#   output_window          the X window it draws its output into
#   desktop_requests SIZE  every maximise and fullscreen request it offers, made at SIZE
#                          (request, refused, title_double_click, one_direction)
#   desktop_user_resize    a resize as the user makes one there, to 520 x 300 or near it
# and may define:
#   desktop_output_ready   what its output needs once it is shown
#   desktop_shot FILE      its output as a picture, where that is not its X window's
#   desktop_normal_start   what a normal start shows there before the designed window
#   desktop_keyboard_checks  the keys' checks once the requests are made (enter_twice,
#                          enter_after_taken_key)
socket=$XDG_RUNTIME_DIR/vantrel-compositor
# shellcheck source=wayland/weston.sh
source "$here/wayland/$compositor.sh"

if ! $desktop_headless; then
  xserver_start "$dir" || fail "the X server did not start"
  dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME
fi

desktop_start
# A compositor coming up on a busy machine takes as long as a few steps.
eventually -n 2 test -S "$socket" ||
  fail "no socket within $((2 * VANTREL_WAIT)) s; the end of its output: $(tail -n 5 "$dir/compositor.log")"
output=$(eventually output_window) || fail "no output window"
# The output has the X server's keyboard from before the program starts, and keeps it: weston
# drops the window's keyboard focus whenever its output loses the X focus (as it does when the
# pointer leaves it while no window has the focus), and a compositor's key pressed then reaches
# no window.
if ! $desktop_headless; then
  xdotool windowfocus --sync "$output" 2>/dev/null || fail "its output does not take the keyboard"
fi
! declare -F desktop_output_ready >/dev/null || desktop_output_ready
# The window geometry of the designed window.
designed=$(vantrel_qt_framed "$VANTREL_MENU_BAR" "${qt_frame%,*}" "${qt_frame#*,}")

# The output as a picture: its X window's, or what its profile takes.
shot() { # FILE
  if declare -F desktop_shot >/dev/null; then
    desktop_shot "$1"
  else
    timeout 10 import -silent -window "$output" "png:$1" 2>/dev/null
  fi
}
# Where the card back in slot 1 is drawn in the output: the top left of its purple.
back_at() {
  shot "$dir/shot.png" || return 1
  convert "$dir/shot.png" -fill black +opaque '#800080' -trim info:- 2>/dev/null |
    sed -n 's/.* 71x95 [0-9x]*+\([0-9]*\)+\([0-9]*\) .*/\1,\2/p' | grep .
}
# The card back's purple starts 21 pixels right of the client area's left and 51 below the menu
# bar (69 below the client's top under Qt 6.4's 18-pixel menu bar), as in the designed window.
back_offset=21,$((VANTREL_MENU_BAR + 51))
screen() { shot "$dir/screen.png" && md5sum <"$dir/screen.png"; }

# The window as its Wayland log shows it.
# Where the window's geometry starts in its surface is left aside: 0, 0 but for a frame with
# shadows around it (Adwaita's, 10, 10).
geometry() { # the window geometry it last gave, as WxH
  grep -o 'set_window_geometry([0-9]*, [0-9]*, [0-9]*, [0-9]*)' "$log" | tail -n 1 |
    sed 's/.*([0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\))/\1x\2/'
}
configured() { # the last configure: WxH and the byte length of its list of states
  grep -o "$(wayland_object xdg_toplevel)"'\.configure([0-9]*, [0-9]*, array\[[0-9]*\])' "$log" |
    tail -n 1 |
    sed 's/.*configure(\([0-9]*\), \([0-9]*\), array\[\([0-9]*\)\])/\1x\2 \3/'
}
since() { tail -n +"$1" "$log" | grep -q -- "$2"; } # LINE PATTERN: logged after that line
lines() { wc -l <"$log"; }
keyboard() { grep -o "$(wayland_object wl_keyboard)\.\(enter\|leave\)" "$log" | tail -n 1; }
window_seen() {
  echo "last configure [$(configured)], window geometry $(geometry), keyboard $(keyboard) (libwayland $WAYLAND_VERSION's log)"
}
# At a size and told nothing larger: a window at the size it asked for, or at the size the
# compositor told it with a normal state.
at() { # WxH
  local told
  told=$(configured)
  [ "$(geometry)" = "$1" ] && { [ "${told% *}" = "$1" ] || [ "${told% *}" = 0x0 ]; }
}
maximised() {
  local told
  told=$(configured)
  # Maximised and active: at least two states.
  [ "$(geometry)" = "$maximised_size" ] && [ "${told% *}" = "$maximised_size" ] &&
    ((${told#* } >= 8)) && ! grep -q 'unset_maximized' "$log"
}
controls_in_place() { # the card back at its place in the maximised client area
  local expected
  expected=$((${maximised_origin%,*} + ${back_offset%,*})),$((${maximised_origin#*,} + ${back_offset#*,}))
  measured_back=$(back_at) || measured_back=none
  [ "$measured_back" = "$expected" ]
}
# Told a size larger than WxH since a line of the log.
grew_since() { # LINE WxH
  tail -n +"$1" "$log" | grep -o "$(wayland_object xdg_toplevel)\.configure([0-9]*, [0-9]*," |
    awk -F'[(,]' -v w="${2%x*}" -v h="${2#*x}" '$2 + 0 > w || $3 + 0 > h { found = 1 }
      END { exit !found }'
}
# How long a frame of another size (maximised or fullscreen) was on screen: from the commit
# that showed it to the commit after the window geometry was back at SIZE, in milliseconds of
# the log's clock (waylandlog.sh): a 32-bit count of microseconds, printed right-aligned, that
# wraps every 71 minutes, or the time of day, which wraps at midnight; a span across the wrap
# gives "?".
shown_ms() { # FROM-LINE SIZE
  tail -n +"$1" "$log" | awk -v size=", ${2/x/, })" -v commit="$(wayland_object wl_surface)" \
    -v clock="$WAYLAND_CLOCK" '
    /set_window_geometry\(/ { other = index($0, size) == 0 }
    $0 ~ commit "[.]commit[(][)]" {
      if (clock == "hms") {
        match($0, /[0-9]+:[0-9]+:[0-9]+\.[0-9]+/)
        split(substr($0, RSTART, RLENGTH), hms, ":")
        t = ((hms[1] * 60 + hms[2]) * 60 + hms[3]) * 1000
      } else {
        match($0, /[0-9]+\.[0-9]+/)
        t = substr($0, RSTART, RLENGTH) + 0
      }
      if (other && !from) from = t
      if (!other && from && !to) to = t
    }
    END { if (from && to >= from) printf "%d", to - from; else printf "?" }'
}

runs=0
start() { # starts the program with the given arguments; sets pid and log
  runs=$((runs + 1))
  log=$dir/program-$runs.log
  WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" "$@" >"$log" 2>&1 &
  pid=$!
  eventually grep -qs 'ack_configure' "$log" ||
    fail "no configured window within $VANTREL_WAIT s after vantrel $*"
}
# The trainer's window: its application id, in the first start.
app_id() { grep -q "set_app_id(\"$VANTREL_APP_ID\")" "$log"; }
stop() { # ends the program as the desktop's close would, unless it has ended
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null
  xsession_wait_exit "$pid"
  pid=
}
# The window has the keyboard now: the last the compositor told it of the keyboard is enter.
has_keyboard() {
  seen "the window's last keyboard event: $(keyboard)"
  [[ $(keyboard) == *enter ]]
}
# A compositor's keys, pressed once the window has the keyboard.
keys() { eventually has_keyboard && xdotool key "$@"; }
# Where the normal window's client area is in the output, from its card back: read once the
# window is first drawn (origin), and kept, as the window stays where it was put. A picture
# taken just after a request may show what the compositor had not yet drawn anew.
client_origin() {
  local back
  back=$(back_at) || return 1
  echo "$((${back%,*} - ${back_offset%,*})),$((${back#*,} - ${back_offset#*,}))"
}
# A point of the title bar, as an offset from the client area's top left, or from its top right
# when negative (each frame's maximise button: maximise_button).
click_title() { # X-OFFSET Y-OFFSET [CLICKS]
  local x width
  width=$(geometry)
  width=${width%x*}
  width=$((width - ${qt_frame%,*})) # less Qt's frame
  x=$1
  ((x >= 0)) || x=$((width + x))
  xdotool mousemove --window "$output" $((${origin%,*} + x)) $((${origin#*,} + $2)) \
    click --repeat "${3:-1}" --delay 80 1
  xdotool mousemove --window "$output" 1 1
}

# One request: sent, it must reach the window as a larger configure, be undone, and leave the
# window at the size it had.
request() { # NAME SIZE COMMAND...
  local name=$1 size=$2 mark
  shift 2
  mark=$(lines)
  "$@"
  if ! eventually grew_since "$mark" "$size"; then
    check "$compositor: $name reached the window; last seen: $(window_seen); its keyboard since: $(tail -n +"$mark" "$log" | grep -o 'wl_keyboard[^ ]*' | tr '\n' ' ')" false
    return
  fi
  expect "$compositor: $name at $size is undone back to $size" eventually at "$size"
  echo "  frames: $compositor: $name at $size: larger for $(shown_ms "$mark" "$size") ms"
  request_mark=$mark
}
refused() { # REQUEST: the window asked to leave the state the last request put it in
  check "$compositor: the window asked to leave it ($1)" \
    eventually since "$request_mark" "$(wayland_object xdg_toplevel)\.$1()"
}
# Qt's own title bar on Wayland (weston, mutter) moves the window on a press; should a
# double-click maximise it (Adwaita's does), that is undone as any other request.
title_double_click() { # SIZE
  local mark
  mark=$(lines)
  click_title 200 -15 2
  expect "$compositor: a title-bar double-click moves the window" \
    eventually since "$mark" "$(wayland_object xdg_toplevel)\.move("
  if grew_since "$mark" "$1"; then
    expect "$compositor: a title-bar double-click at $1 is undone back to $1" eventually at "$1"
    echo "  frames: $compositor: a title-bar double-click at $1: larger for $(shown_ms "$mark" "$1") ms"
  else
    expect "$compositor: and leaves it at $1" eventually at "$1"
  fi
}
# A one-direction maximise (KWin, mutter) reaches the window as a new size with no state: the
# program cannot tell it from a resize by hand and keeps it (tests/e2e/one-direction.sh); the
# same keys again bring the window back to the size before.
one_direction() { # NAME SIZE KEYS
  echo "  $compositor: $1 at $2"
  one_direction_check "$compositor" "$log" "${2/x/, }" keys "$3"
}

# A normal start: the designed size (what the compositor shows before, where its profile says).
start
check "$compositor: the window is the trainer's ($VANTREL_APP_ID)" eventually app_id
# The compositors' keys act on the window with the keyboard; weston may hand it out only on a
# click into the window: once the window is drawn, a window without it is clicked into.
if ! $desktop_headless; then
  origin=$(eventually client_origin) || fail "the window is not drawn: no card back on the output"
  has_keyboard ||
    xdotool mousemove --window "$output" $((${origin%,*} + 300)) $((${origin#*,} + 100)) click 1
  expect "$compositor: the window has the keyboard" eventually has_keyboard
fi
! declare -F desktop_normal_start >/dev/null || desktop_normal_start
expect "$compositor: a normal start shows the window at $designed" eventually at "$designed"

resized() { local now; now=$(geometry); [ -n "$now" ] && [ "$now" != "$designed" ]; }
# Every request the compositor offers, undone: at the designed size, then at one the user chose.
for round in designed user; do
  if [ "$round" = user ]; then
    mark=$(lines)
    desktop_user_resize
    if eventually resized; then
      settled() { at "$(geometry)"; } # the compositor's last configure agrees
      eventually settled
      size=$(geometry)
      echo "  $compositor: resized by the user to $size"
    else
      check "$compositor: the user's resize reached the window; last seen: $(window_seen)" false
      break
    fi
  else
    size=$designed
  fi
  desktop_requests "$size"
done

# Enter twice, each seen to change the screen: a shuffle, then a flip, each also read as a
# screen reader reads the window: the shuffle gives Flip the keyboard, the flip leaves 51 cards.
enter_twice() { # CHECK SHUFFLE-WORDS FLIP-WORDS: CHECK is check or expect
  local before
  before=$(screen)
  keys Return
  "$1" "$compositor: $2" eventually differs "$before" screen
  "$1" "$compositor: and Flip has the keyboard" \
    eventually vantrel_button_is "$pid" "$VANTREL_TITLE" Flip focused
  before=$(screen)
  keys Return
  "$1" "$compositor: $3" eventually differs "$before" screen
  "$1" "$compositor: and the figures read 51 cards left" \
    eventually vantrel_figures_read "$pid" "Cards left 51 Count *"
}

# A key combination the compositor takes leaves the keyboard where it was: Enter shuffles and
# flips at once. Where the compositor takes Alt+F10 and hands the window the Alt press and
# release, and F10's release without its press.
enter_after_taken_key() { # KEYS: keys that maximise, which the window undoes
  mark=$(lines)
  keys "$1"
  eventually since "$mark" 'unset_maximized' && eventually at "$size"
  mark=$(lines)
  enter_twice expect "after ${1^}, Enter shuffles at once" "and Enter flips"
}
! declare -F desktop_keyboard_checks >/dev/null || desktop_keyboard_checks
stop

# Maximised starts: maximised, staying so, with the controls at their places.
opened=0
for i in $(seq "$starts"); do
  step="$compositor: maximised start $i"
  start -maximized
  if eventually maximised && eventually controls_in_place && maximised; then
    opened=$((opened + 1))
  else
    echo "  $compositor: start $i: not maximised with the controls at their places: $(window_seen), card back at ${measured_back:-?}"
  fi
  stop
done
check "$compositor: -maximized opened maximised in $opened of $starts starts" [ "$opened" = "$starts" ]

# A minimised start. Wayland tells a window nothing of being minimised: what can be seen is
# that it asked to be, and that the compositor does not show it.
if [ "$desktop_minimises" = no ]; then
  echo "  $compositor: no minimising: -iconic starts as any window"
else
  start -iconic
  expect "$compositor: -iconic asks the compositor to minimise the window" \
    eventually grep -q 'set_minimized()' "$log"
  if [ "$desktop_minimises" = hides ]; then
    drawn_but_hidden() { grep -q 'commit()' "$log" && ! back_at >/dev/null; }
    expect "$compositor: and the window is not shown" eventually drawn_but_hidden
  fi
  stop
fi

checks_done
