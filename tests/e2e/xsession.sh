# shellcheck shell=bash
# A private desktop for driving the real program as a person would: an X server and a small
# window manager (xserver.sh: Xvfb, openbox) and a session bus, with a home and runtime folder
# of its own so that nothing lands in the real home or talks to the real desktop. Sourced by
# the end-to-end scripts and benchmarks.
#
# Sourced through lib.sh. `xsession_start [WIDTHxHEIGHT]` starts it and points DISPLAY,
# DBUS_SESSION_BUS_ADDRESS, HOME and XDG_RUNTIME_DIR at it for the rest of the script; when a
# part does not come up it says so on stderr, stops the rest and returns 1. `xsession_stop` ends
# it all and may be called any time, also twice: set `trap xsession_stop EXIT` before starting,
# so that a script that fails midway leaves nothing running. Closing the display also ends the
# programs shown on it.
# `xsession_accessibility` adds the accessibility bus, for a test that reads text.
#
# Every wait here lasts at most VANTREL_WAIT seconds (tests/checks.sh). The `vantrel_` helpers
# start the trainer and read its window: its text as a screen reader reads it (vantrel_tree),
# its pictures as checksums of their pixels, and whether a menu is open, so that a script
# presses each key once the window shows what the one before did.

XSESSION_DIR=
XSESSION_BUS=
XSESSION_BUS_SOCKET=
XSESSION_ACCESSIBILITY=
XSESSION_ACCESSIBILITY_BUS=
# The reader of the accessibility bus (vantrel_tree), beside this file.
XSESSION_READER=${BASH_SOURCE[0]%/*}/accessibletree.py

# shellcheck disable=SC2120 # the size is for the scripts that choose one
xsession_start() {
  local size=${1:-1280x800}
  XSESSION_DIR=$(mktemp -d) || return 1
  local dir=$XSESSION_DIR
  mkdir -m 700 "$dir/home" "$dir/runtime"
  export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
  # Everything else that would lead to the real desktop's files, buses or session manager.
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME AT_SPI_BUS_ADDRESS \
    SESSION_MANAGER XAUTHORITY

  # A bare session bus: it activates no services, so nothing started through it outlives it.
  # Without one, the bus library would autolaunch a bus that outlives the program.
  XSESSION_BUS_SOCKET=$dir/bus
  cat >"$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$XSESSION_BUS_SOCKET</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --nosyslog --print-address=3 \
    3>"$dir/bus.address" >"$dir/bus.log" 2>&1 &
  XSESSION_BUS=$!
  xserver_await "$XSESSION_BUS" test -s "$dir/bus.address" ||
    { xsession_fail "the session bus (dbus-daemon)" "$XSESSION_BUS" "$dir/bus.log"; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus.address")
  export DBUS_SESSION_BUS_ADDRESS

  # No key repeats within any wait: a key held down (as over a button) is pressed once.
  xserver_start "$dir" "$size" -ardelay 65000 && xserver_wm_start "$dir" openbox ||
    { xsession_stop; return 1; }
  unset QT_QPA_PLATFORM
}

xsession_stop() {
  # The accessibility bus's launcher ends the bus it started; its registry ends with that bus.
  if [ -n "$XSESSION_ACCESSIBILITY" ]; then xserver_end "$XSESSION_ACCESSIBILITY"; fi
  vantrel_stop_watching
  xserver_stop
  if [ -n "$XSESSION_BUS" ]; then xserver_end "$XSESSION_BUS"; fi
  XSESSION_ACCESSIBILITY='' XSESSION_BUS=
  if [ -n "$XSESSION_DIR" ]; then rm -rf "$XSESSION_DIR"; fi
  XSESSION_DIR=
}

# The accessibility bus, switched on as a desktop does for a screen reader, for a test that
# reads the trainer's text as a screen reader would (vantrel_tree): programs started after it
# show themselves there. The session bus may activate nothing, so the launcher keeps the
# setting in memory. Its log goes into DIR (the X session's folder unless named); its launcher,
# XSESSION_ACCESSIBILITY, ends with the session (xsession_stop, or the caller's own ending),
# and the bus and its registry with the launcher. Sets XSESSION_ACCESSIBILITY_BUS to the bus's
# address.
xsession_accessibility() { # [DIR]
  local dir=${1:-$XSESSION_DIR}
  GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately \
    >"$dir/accessibility.log" 2>&1 &
  XSESSION_ACCESSIBILITY=$!
  xserver_await "$XSESSION_ACCESSIBILITY" xsession_accessibility_bus ||
    { xsession_fail "the accessibility bus" "$XSESSION_ACCESSIBILITY" "$dir/accessibility.log"; return 1; }
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
}
xsession_accessibility_bus() {
  # Its address only once the launcher owns the bus's name: asked before, a session bus that
  # activates services would start a second launcher, and this one would give up.
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" &&
    XSESSION_ACCESSIBILITY_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
      /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null) &&
    XSESSION_ACCESSIBILITY_BUS=${XSESSION_ACCESSIBILITY_BUS##* } &&
    [ -n "$XSESSION_ACCESSIBILITY_BUS" ]
}

xsession_fail() { # WHAT PID LOG: says what did not come up and why, then stops the rest
  xserver_failed "$@"
  xsession_stop
}

# Waits up to VANTREL_WAIT seconds for PID, a child of this shell, to end, and sets
# XSESSION_EXIT to its exit code; one that will not end is ended and gives "running".
xsession_wait_exit() { # PID
  local pid=$1
  if ! eventually xsession_ended "$pid"; then
    xserver_end "$pid"
    XSESSION_EXIT=running
    return 1
  fi
  # shellcheck disable=SC2034 # for the scripts that source this
  wait "$pid" && XSESSION_EXIT=0 || XSESSION_EXIT=$?
}
xsession_ended() { # PID
  kill -0 "$1" 2>/dev/null || return 0
  seen "process $1 still runs"
  return 1
}

# Prints the id of the first window with this exact title, waiting up to VANTREL_WAIT seconds
# for it; giving up, it names the windows it saw.
xsession_window() { eventually xsession_first_window "^$1\$"; }
xsession_first_window() {
  local id
  id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id" && return 0
  seen_by xsession_shown
  return 1
}

# The titles of the windows shown now, for a message.
xsession_shown() {
  local id name names=()
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null)
    [ -z "$name" ] || names+=("\"$name\"")
  done
  echo "the windows shown: ${names[*]:-none}"
}

# Activates a window and waits up to VANTREL_WAIT seconds until it has the focus.
xsession_activate() {
  timeout "$VANTREL_WAIT" xdotool windowactivate --sync "$1" >/dev/null 2>&1
}

# Whether WIN has the keyboard, as a box that closes gives it back to its window.
xsession_focused() { same "$1" xdotool getactivewindow; }

# A window as the window manager and the X server see it: its _NET_WM_STATE (the atoms, or
# nothing), its WM_STATE (Normal, Iconic) and its size, as WxH.
xsession_states() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= *//p'; }
xsession_wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
xsession_size() {
  xwininfo -id "$1" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# The colour of one pixel of a window, as "r,g,b" of 0 to 255: ImageMagick reads a window of
# wine's with 16 bits a channel.
xsession_pixel() {
  local id=$1 x=$2 y=$3
  timeout 10 import -silent -window "$id" -crop "1x1+${x}+${y}" +repage -depth 8 txt:- 2>/dev/null \
    | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The trainer's own window, not a frame of the same title: from mutter 44 on, frames are windows
# of a client of their own (mutter-x11-frames), each with the title of the window it frames.
# Wine names a Windows program's windows after its file, vantrel.exe.
vantrel_window() {
  local id
  for id in $(xdotool search --name "^$VANTREL_TITLE\$" 2>/dev/null); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -Eq '= "vantrel(\.exe)?"' && echo "$id" && return 0
  done
  seen_by xsession_shown
  return 1
}
# Starts the trainer, the test's $program, with the given arguments (its output added to
# $program_log, or dropped) and waits for its window: sets pid and win. Without a window it says
# so and fails. `vantrel_run COMMAND...` does the same for a command that starts it, such as
# wine's `start`.
# shellcheck disable=SC2120 # the arguments are for the scripts that give some
vantrel_start() { vantrel_run "${program:?}" "$@"; }
vantrel_run() { # COMMAND...
  "$@" >>"${program_log:-/dev/null}" 2>&1 &
  pid=$!
  win=$(eventually vantrel_window) && return 0
  echo "FAIL - no window after $*"
  return 1
}

# The top of the trainer's client area, below the menu bar whose height depends on the font:
# the top edge of the card back in slot 1, which stands 50 pixels below it. Waits up to
# VANTREL_WAIT seconds for the first frame (until then the window is all black); fails without
# one.
vantrel_client_top() { eventually vantrel_back_edge "$1"; }
# The window's designed size, as WxH, below a menu bar of HEIGHT pixels: it depends on the font
# and on Qt (18 pixels on Qt 6.4, 20 on Qt 6.11).
vantrel_designed() { echo "${VANTREL_CLIENT_WIDTH}x$((VANTREL_CLIENT_HEIGHT + $1))"; }
# The same with a frame around it, WIDTH x HEIGHT pixels more: on Wayland the frame Qt draws
# where the compositor draws none (weston, mutter).
vantrel_qt_framed() { # MENU-BAR-HEIGHT FRAME-WIDTH FRAME-HEIGHT
  echo "$((VANTREL_CLIENT_WIDTH + $2))x$((VANTREL_CLIENT_HEIGHT + $1 + $3))"
}
# The menu bar's height, measured in the trainer's window on a private X desktop of its own, for
# a test whose desktop cannot show it so; the window must be the designed one (vantrel_layout).
vantrel_menu_bar() {
  (
    trap 'kill "${pid:-}" 2>/dev/null; xsession_stop' EXIT
    # shellcheck disable=SC2034 # the step a wait names (checks.sh)
    step="the window on X11, for its menu bar"
    xsession_start && vantrel_start >&2 && eventually vantrel_layout "$win" &&
      vantrel_client_top "$win"
  )
}
vantrel_back_edge() {
  local y
  # One column from 50 pixels down: the table's colour, then the back's black edge.
  y=$(timeout 10 import -silent -window "$1" -crop 1x61+40+50 +repage txt:- 2>/dev/null |
    awk -F'[,:]' '/\(0,0,0\)/ { if ($2 > 0) print $2; exit }')
  [ -n "$y" ] && echo "$y" && return 0
  seen "no card back's edge in column 40 of the window"
  return 1
}

# The trainer's window as it was designed, measured in its pixels: its designed size below the
# menu bar (vantrel_designed), and in its client area the panels and buttons where the window's
# form puts them (design.sh) and the card back in slot 1, from (20, 50) to (92, 146). Each edge
# is where two neighbouring pixels, one on each side of it, differ in colour. Fails, saying what
# is elsewhere, when any is not in its place.
# shellcheck disable=SC2154 # VANTREL_FORM_*: design.sh, written from the form
vantrel_designed_edges() {
  VANTREL_EDGES=(
    "the top panel's top edge" 330 $((VANTREL_FORM_Panel2[1] - 1)) 330 "${VANTREL_FORM_Panel2[1]}"
    "the top panel's bottom edge" 330 $((VANTREL_FORM_Panel2[1] + VANTREL_FORM_Panel2[3] - 1))
    330 $((VANTREL_FORM_Panel2[1] + VANTREL_FORM_Panel2[3]))
    "the card back's left edge" 19 100 20 100
    "the card back's right edge" 92 100 93 100
    "the card back's bottom edge" 56 146 56 147
    "the bottom panel's top edge" 20 $((VANTREL_FORM_Panel1[1] - 1)) 20 "${VANTREL_FORM_Panel1[1]}"
  )
  vantrel_button_edges btnShuffle Shuffle
  vantrel_button_edges btnFlip Flip
}
# A button's four edges, each crossed 15 pixels in from its corner.
vantrel_button_edges() { # NAME CAPTION
  local -n place=VANTREL_FORM_$1
  local x=${place[0]} y=${place[1]} right=$((place[0] + place[2])) bottom=$((place[1] + place[3]))
  local across=$((x + 15)) down=$((y + 15))
  VANTREL_EDGES+=(
    "$2's left edge" $((x - 1)) "$down" "$x" "$down"
    "$2's right edge" $((right - 1)) "$down" "$right" "$down"
    "$2's top edge" "$across" $((y - 1)) "$across" "$y"
    "$2's bottom edge" "$across" $((bottom - 1)) "$across" "$bottom"
  )
}
vantrel_layout() { # WIN
  local top format='%w %h' i pixels wrong=() width height
  vantrel_designed_edges
  top=$(vantrel_back_edge "$1") || { seen "no card back's edge in column 40 of the window"; return 1; }
  for ((i = 0; i < ${#VANTREL_EDGES[@]}; i += 5)); do
    format+=" %[pixel:p{${VANTREL_EDGES[i + 1]},$((VANTREL_EDGES[i + 2] + top))}]"
    format+=" %[pixel:p{${VANTREL_EDGES[i + 3]},$((VANTREL_EDGES[i + 4] + top))}]"
  done
  read -r -a pixels < <(timeout 10 import -silent -window "$1" ppm:- 2>/dev/null |
    convert ppm:- -format "$format" info:- 2>/dev/null)
  width=${pixels[0]:-?} height=${pixels[1]:-?}
  [ "${width}x$height" = "$(vantrel_designed "$top")" ] ||
    wrong+=("the window is ${width}x${height}, not $(vantrel_designed "$top") below its $top-pixel menu bar")
  for ((i = 0; i < ${#VANTREL_EDGES[@]}; i += 5)); do
    [ -n "${pixels[2 + i / 5 * 2]:-}" ] &&
      [ "${pixels[2 + i / 5 * 2]}" != "${pixels[3 + i / 5 * 2]}" ] ||
      wrong+=("${VANTREL_EDGES[i]} is not between (${VANTREL_EDGES[i + 1]}, ${VANTREL_EDGES[i + 2]}) and (${VANTREL_EDGES[i + 3]}, ${VANTREL_EDGES[i + 4]})")
  done
  [ ${#wrong[@]} -eq 0 ] && return 0
  local said
  said=$(printf '%s; ' "${wrong[@]}")
  seen "${said%; }"
  return 1
}

# Each picture is read within ten seconds: ImageMagick's import can stop for good on a busy
# server, and a read that hangs would stop the wait that asked for it.

# Parts of the trainer's client area, each as a checksum of its pixels that changes when they
# do, from the window id and the client area's top (vantrel_client_top). A window that cannot
# be read gives nothing and fails.
vantrel_part() { # WIN TOP X Y WIDTH HEIGHT, in the client area
  local sum
  sum=$(timeout 10 import -silent -window "$1" -crop "${5}x${6}+${3}+$(($2 + $4))" +repage ppm:- \
    2>/dev/null | md5sum; exit "${PIPESTATUS[0]}") || return 1
  echo "${sum%% *}"
}
vantrel_slot1() { vantrel_part "$1" "$2" 21 51 71 95; } # within its transparent corners

# The trainer's windows as a screen reader reads them, over the accessibility bus of a session
# that has one (xsession_accessibility): each object of the program PID, one a line, as its
# role, name, description and states, tab-separated; with a window's title, that window alone.
# Fails while the program is not on the bus. On X11 a window's program is vantrel_pid's.
vantrel_tree() { # PID [TITLE]
  timeout 10 /usr/bin/python3 "$XSESSION_READER" "$@"
}
vantrel_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; } # WIN
# The figures at the top of the main window, as read: "Cards left 51 Count -1 Timer off".
vantrel_figures() { # PID
  vantrel_tree "$1" "$VANTREL_TITLE" |
    awk -F'\t' '$1 == "label" { printf "%s%s", sep, $2; sep = " " } END { print "" }'
}
vantrel_figures_read() { # PID PATTERN: the figures read so now ("Cards left 49 Count *")
  local figures
  figures=$(vantrel_figures "$1")
  seen "the figures read \"$figures\""
  # shellcheck disable=SC2053 # a pattern, as the caller gives it
  [[ $figures == $2 ]]
}
# The cards on the table, as its name reads: "card back", or "jack of hearts, two of clubs".
vantrel_cards() { # PID
  vantrel_tree "$1" "$VANTREL_TITLE" | awk -F'\t' '$1 == "image" { print $2; exit }'
}
# A button's states, comma-separated, as AT-SPI names them (focused, enabled, pressed, ...);
# the button is known by its name in window TITLE.
vantrel_button_states() { # PID TITLE NAME
  vantrel_tree "$1" "$2" | awk -F'\t' -v name="$3" '$1 ~ /button$/ && $2 == name { print $4; exit }'
}
vantrel_button_is() { # PID TITLE NAME STATE: the button has the state now
  local states
  states=$(vantrel_button_states "$1" "$2" "$3")
  seen "$3's states: ${states:-none read}"
  [[ ,$states, == *,$4,* ]]
}
vantrel_button_is_not() { # PID TITLE NAME STATE
  local states
  states=$(vantrel_button_states "$1" "$2" "$3")
  seen "$3's states: ${states:-none read}"
  [ -n "$states" ] && [[ ,$states, != *,$4,* ]]
}
# The Hi/Lo count of cards named as the table names them: two to six count one up, ten to ace
# one down.
vantrel_hilo() { # CARDS
  local card sum=0 cards
  IFS=, read -r -a cards <<<"$1"
  for card in "${cards[@]}"; do
    card=${card# }
    case ${card%% of *} in
    two | three | four | five | six) sum=$((sum + 1)) ;;
    ten | jack | queen | king | ace) sum=$((sum - 1)) ;;
    esac
  done
  echo "$sum"
}
# A point of the table beside the cards: the table's colour, or the window's once shuffled.
vantrel_table_colour() { xsession_pixel "$1" 200 $(($2 + 100)); }

# Whether one of the trainer's menus is open: a window of its own that no window manager
# frames (a popup) is shown. Qt does not always mark a menu opened again as of the menu type.
vantrel_menu_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class vantrel 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  seen_by xsession_shown
  return 1
}
# Whether the About box is shown, and whether none is.
vantrel_about_shown() {
  xdotool search --onlyvisible --name '^About $' >/dev/null && return 0
  seen_by xsession_shown
  return 1
}
vantrel_no_about() { ! vantrel_about_shown; }

# Opens a menu with its access key (alt+g) and waits until it is shown, as a person does before
# the item's key; giving up, it says so on stderr.
vantrel_open_menu() { # KEY
  xdotool key "$1"
  eventually vantrel_menu_shown || { echo "  $1 opened no menu" >&2; return 1; }
}
# Chooses a menu item by the menu's access key and the item's (alt+g e); then the caller waits
# for what the item does.
vantrel_choose() { # MENU-KEY ITEM-KEY
  vantrel_open_menu "$1" && xdotool key "$2"
}
