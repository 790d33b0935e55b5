#!/usr/bin/env bash
# The show command on the X11 window managers of today's desktops: for each, in an X server and
# a session bus of the test's own, -maximized opens the window maximised on every start with
# its controls at their places, maximise is not offered once it is restored, -iconic starts it
# minimised, and a maximise request that is undone leaves the size it had before. The requests
# are also made as a person makes them: the window manager's own keys (bound in its own
# configuration where it has none by default), a double-click on the title bar, the maximise
# button where it draws one and its window menu; each must end at the size before, in the
# normal state (the window is never left maximised or fullscreen). How long the window showed
# larger meanwhile is printed ("frames:" lines) for bench/largeframes.sh, which holds it to its
# bound: on a busy machine it may take longer without a fault. The window opens with its
# controls at their designed places and names its desktop entry; where a window manager takes
# every state asked for, every request is seen to reach the window, and where its profile says
# so, the About box is fixed in size.
# What sets one window manager apart (how it starts, its keys, its title bar and window menu,
# what it refuses) is in its profile, x11/NAME.sh, which this script sources in that window
# manager's session; the desktop_ settings below are what a profile may set.
# Usage: x11.sh PATH-TO-vantrel [WINDOW-MANAGER...]   (every profile in x11/ by default)
# VANTREL_DESKTOP_STARTS sets the number of maximised starts per window manager (20);
# VANTREL_FRAMEWATCH the measuring tool (the build's tests/vantrel-framewatch by default).
# shellcheck source-path=SCRIPTDIR/.. # the library sources its parts from its own folder
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The program: the first argument, or in a session (--session MANAGER PROGRAM) the third.
program=$1
[ "$program" != --session ] || program=$3
source "$here/../lib.sh"

if [ "$1" != --session ]; then
  shift
  managers=("$@")
  export VANTREL_FRAMEWATCH=${VANTREL_FRAMEWATCH:-$(dirname "$program")/../tests/vantrel-framewatch}
  [ ${#managers[@]} -gt 0 ] || mapfile -t managers < <(desktop_profiles "$here/x11")
  # Everything a session starts carries this mark, also what its bus starts for it (KWin's
  # kglobalaccel5), which outlives the bus and holds its output open: ended by it afterwards.
  marks_begin desktops
  marks_run_sessions "$0" "$program" "${managers[@]}"
fi

# One window manager's session, inside its own bus.
manager=$2
[ -r "$here/x11/$manager.sh" ] || { echo "FAIL - $manager: no profile $here/x11/$manager.sh"; exit 1; }
starts=${VANTREL_DESKTOP_STARTS:-20}
framewatch=$VANTREL_FRAMEWATCH

# What must not happen: the command must keep succeeding while the window manager could still
# change its mind; mutter took up to a third of a second to drop a state it had just set. Not a
# wait: it holds for a second, and fails at once.
steadily() { # COMMAND...
  local i
  for i in $(seq 10); do
    "$@" || return 1
    sleep 0.1
  done
}

dir=$(mktemp -d)
mkdir -m 700 "$dir/home" "$dir/runtime"
export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME SESSION_MANAGER XAUTHORITY \
  WAYLAND_DISPLAY
pid='' desktop_helpers=()
end_wm_session() {
  local helper
  [ -z "$pid" ] || xserver_end "$pid"
  [ -z "$XSERVER_WM" ] || xserver_end "$XSERVER_WM"
  for helper in "${desktop_helpers[@]}"; do xserver_end "$helper"; done
  xserver_stop
  rm -rf "$dir"
}
trap end_wm_session EXIT

step="$manager: the X server starts"
xserver_start "$dir" || { echo "FAIL - $manager: the X server did not start"; exit 1; }
# What the bus starts for the window manager (KWin's kglobalaccel5) needs the display too.
dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR

# What a window manager's profile may set, and what it is when the profile does not.
desktop_command=("$manager") # how it starts
# The keys a person presses to maximise, each as WHAT:KEYS. Where a window manager has no key
# by default for a kind of maximising, its profile binds one in its configuration (Super+V
# vertically, Super+H horizontally, Super+F or Alt+F11 fullscreen).
desktop_keys=()
desktop_maximise_button=''       # where it draws one: "RIGHT DOWN" from the frame's top right
desktop_window_menu=()           # the item that maximises in its window menu: ITEM KEYS...
desktop_refuses_maximise=false   # it honours the window's "no maximise" hint
desktop_lists_actions_late=false # its allowed actions follow the hint only at its next change
desktop_sets_every_state=false   # it sets every state a client asks for
desktop_about_box=false          # the About box's own checks run under it
# desktop_prepare, when a profile defines it, writes the window manager's configuration under
# $HOME and starts what it needs besides (their PIDs in desktop_helpers, ended with the
# session), before the window manager starts; it fails when something did not come up.
# shellcheck source=x11/openbox.sh
source "$here/x11/$manager.sh"
if declare -F desktop_prepare >/dev/null && ! desktop_prepare; then exit 1; fi
step="$manager starts"
xserver_wm_start "$dir" "${desktop_command[@]}" || { echo "FAIL - $manager did not come up"; exit 1; }

# The window, as the window manager and the X server see it.
states() { xsession_states "$win"; }
wm_state() { xsession_wm_state "$win"; }
size() { xsession_size "$win"; }
allowed() { xprop -id "$win" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= *//p'; }
motif() { xprop -id "$win" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *//p'; }
# The client size a maximised window has: the work area less the frame.
# shellcheck disable=SC2034 # read names the frame's four sides
maximised_size() {
  local area frame
  area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f3,4 | tr -d ' ')
  # KWin publishes no work area: with no panels, it is the screen.
  [ -n "$area" ] || area=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "," h }')
  frame=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${frame:-0,0,0,0}"
  echo "$((${area%,*} - l - r))x$((${area#*,} - t - b))"
}
maximised_to_work_area() {
  [[ $(states) == *_NET_WM_STATE_MAXIMIZED_VERT* && $(states) == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
    [ "$(size)" = "$(maximised_size)" ]
}
# Normal: shown, neither maximised in any direction, fullscreen nor hidden (a window manager may
# add states of its own, such as mutter's _NET_WM_STATE_FOCUSED), at the given size.
normal_at() {
  [ "$(wm_state)" = Normal ] && [[ ! $(states) =~ MAXIMIZED|FULLSCREEN|HIDDEN ]] && [ "$(size)" = "$1" ]
}
# The lock's "no maximise" hint is in place: Motif functions without MWM_FUNC_MAXIMIZE (16).
hint_back() {
  local functions
  functions=$(motif | cut -d, -f2 | tr -d ' ')
  [ -n "$functions" ] && ((!(functions & 16)))
}
window_seen() {
  echo "state [$(states)], actions [$(allowed | sed 's/_NET_WM_ACTION_//g')], WM_STATE $(wm_state), size $(size) (maximised: $(maximised_size)," \
    "frame [$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')]), Motif [$(motif)]"
}
# Where the card back in slot 1 stands in the client area: its top and left black edges.
controls() {
  local top
  top=$(vantrel_back_edge "$win") || return 1
  echo "$top,$(import -silent -window "$win" -crop "41x1+0+$((top + 90))" +repage txt:- 2>/dev/null |
    awk -F'[,:]' '/\(0,0,0\)/ { print $1; exit }')"
}

program_log=$dir/program.log
open_window() { # starts the program with the given arguments; sets pid and win
  vantrel_start "$@" || exit 1
}
close_window() { # closes the window as its close box would; the program must end with 0
  wmctrl -i -c "$win"
  xsession_wait_exit "$pid"
  check "$manager: the program ends with 0 when closed ($XSESSION_EXIT)" [ "$XSESSION_EXIT" = 0 ]
  pid=
}

# A normal start: the designed size, the controls' places, and no maximise offered.
open_window
check "$manager: the window opens at its designed size below its menu bar, its controls in place" \
  eventually vantrel_layout "$win"
menu_bar=$(vantrel_client_top "$win") || menu_bar=0
designed_size=$(vantrel_designed "$menu_bar")
expect "$manager: a normal start shows the window at $designed_size" \
  eventually normal_at "$designed_size"
designed=$(eventually controls) || designed="none"
check "$manager: the card back stands at its place ($designed)" [ "$designed" != none ]
if $desktop_refuses_maximise; then
  check "$manager: maximise is not offered ($(allowed))" \
    bash -c "! xprop -id $win _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
fi
# Counts the changes of the window manager's state while a request runs: the state put on and
# taken off again is two, so that a request that never reached the window cannot pass as undone
# (where the window manager takes every one). Events, not the property's value, which may
# already be back.
spy_start() {
  timeout $((4 * VANTREL_WAIT)) stdbuf -oL xev -id "$win" -event property >"$dir/spy" 2>/dev/null &
  spy_pid=$!
  # Ready once it sees a change of a property of our own making.
  eventually bash -c "xprop -id '$win' -f _VANTREL_PING 8s -set _VANTREL_PING x; grep -q _VANTREL_PING '$dir/spy'"
}
spy_saw() { # the state set and undone
  local changes
  changes=$(grep -c '(_NET_WM_STATE)' "$dir/spy")
  seen "$changes changes of the state"
  [ "$changes" -ge 2 ]
}
spy_stop() {
  kill "$spy_pid" 2>/dev/null
  wait "$spy_pid" 2>/dev/null
}

# The user's resize, made again while it has not taken: a window manager still busy with the
# last request may drop it (KWin 6.3 did, for ten seconds after a fullscreen it had undone).
resized_to() { # SIZE
  xdotool windowsize "$win" "${1%x*}" "${1#*x}" >/dev/null 2>&1
  eventually -n 1/30 normal_at "$1" 2>/dev/null
}
# Each request undone, back to the size before: the designed one, then one the user chose.
for size in "$designed_size" 520x300; do
  expect "$manager: the user's resize to $size takes" eventually -n 1/3 resized_to "$size"
  for request in maximized_horz maximized_vert maximized_vert,maximized_horz fullscreen; do
    ! $desktop_sets_every_state || spy_start
    wmctrl -i -r "$win" -b add,"$request"
    if $desktop_sets_every_state; then
      check "$manager: the request for $request at $size reached the window" eventually spy_saw
      spy_stop
    fi
    expect "$manager: $request at $size is undone back to $size" eventually normal_at "$size"
  done
done

# The window's frame as the window manager draws it: left, top, width and height on the screen.
frame_box() {
  local x y w h l r t b frame
  read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print x, y, w, h }')
  frame=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${frame:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) $t"
}
# The windows shown on the screen, for telling that a menu has opened.
others() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '/Map State:/ { m = $3 } /Width:/ { w = $2 }
      /Height:/ { h = $2 } END { if (m == "IsViewable" && w > 40 && h > 40) print id, w "x" h }'
  done
}
double_click_title() {
  local x y w h t
  read -r x y w h t < <(frame_box)
  xdotool mousemove "$((x + w / 2))" "$((y + t / 2))" click --repeat 2 --delay 60 1
}
# A click on the maximise button, RIGHT and DOWN pixels from the frame's top right corner.
click_button() { # RIGHT DOWN BUTTON
  local x y w h t
  read -r x y w h t < <(frame_box)
  xdotool mousemove "$((x + w - $1))" "$((y + $2))" click "$3"
}
# Opens the window menu with KEY, waits until it is shown, then presses the items' KEYS.
# The pointer is moved off the window first: a menu opened under it starts at the item there.
menu() { # KEY KEYS...
  local before
  xdotool mousemove 1279 799
  before=$(others)
  xdotool key "$1"
  eventually menu_opened "$before" || return 1
  shift
  xdotool key "$@"
}
menu_opened() { [ "$(others)" != "$1" ]; }

# A request as a person makes it, with the window focused; the window must end at the size it
# had before in the normal state. A window manager that honours the window's "no maximise" may
# refuse a maximise; a request no window manager refuses (any where the hint is ignored,
# fullscreen on all) is made again until it is seen, as a person does when the desktop has not
# taken the first one.
may_refuse() { # WHAT
  $desktop_refuses_maximise && [[ $1 != *ullscreen* ]]
}
asked() { # WHAT COMMAND...
  local what=$1 before watch tries=1 result
  shift
  before=$(size)
  xsession_activate "$win"
  while :; do
    "$framewatch" "$win" 5 >"$dir/watch" 2>"$dir/watch.log" &
    watch=$!
    eventually grep -q ready "$dir/watch"
    "$@"
    wait "$watch"
    result=$(tail -n 1 "$dir/watch")
    if [ "$result" != unchanged ] || may_refuse "$what" || ((tries++ >= 3)); then break; fi
    eventually normal_at "$before"
  done
  expect "$manager: $what is undone back to $before ($result)" eventually normal_at "$before"
  case $result in
  unchanged)
    check "$manager: $what is refused" may_refuse "$what" ;;
  back*)
    # How long it was larger, with the watch's log, for bench/largeframes.sh.
    read -r _ _ _ _ large _ <<<"$result"
    echo "  frames: $manager: $what: larger for $large ms | $(tr '\n' ';' <"$dir/watch.log")" ;;
  *)
    check "$manager: $what ends at the size before: $result; $(tr '\n' ';' <"$dir/watch.log")" false ;;
  esac
}

# Each request a person makes, at a size the user chose.
expect "$manager: the user's resize to 520x300 takes" eventually -n 1/3 resized_to 520x300
for key in "${desktop_keys[@]}"; do
  asked "${key%%:*} (${key#*:})" xdotool key "${key#*:}"
done
asked "a double-click on the title bar" double_click_title
# The maximise button: the left mouse button maximises, the middle one vertically and the right
# one horizontally (openbox, KWin).
if [ -n "$desktop_maximise_button" ]; then
  for button in 1 2 3; do
    # shellcheck disable=SC2086 # RIGHT DOWN
    asked "the maximise button, mouse button $button" click_button $desktop_maximise_button "$button"
  done
fi
if [ ${#desktop_window_menu[@]} -gt 0 ]; then
  asked "the window menu's ${desktop_window_menu[0]} (${desktop_window_menu[1]})" \
    menu "${desktop_window_menu[@]:1}"
fi
check "$manager: the window's class names the desktop entry's StartupWMClass" \
  grep -qx "StartupWMClass=$(xprop -id "$win" WM_CLASS | sed 's/.*, "\(.*\)"/\1/')" \
  "$VANTREL_DESKTOP_ENTRY"
if $desktop_about_box; then
  # The About box is fixed in size: the window manager offers no maximise for it, and a
  # fullscreen is undone.
  xsession_activate "$win"
  check "$manager: Alt+A opens the About menu" vantrel_open_menu alt+a
  xdotool key Return
  about=$(xsession_window "About ")
  check "$manager: and Enter on its item the About box" [ -n "$about" ]
  check "$manager: the About box allows no maximising" \
    bash -c "! xprop -id '$about' _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
  about_width=$(xwininfo -id "$about" | awk '/Width:/ { print $2 }')
  wmctrl -i -r "$about" -b add,fullscreen
  check "$manager: and a fullscreen request is undone, back to its width of $about_width" eventually bash -c \
    "xprop -id '$about' _NET_WM_STATE | grep -vq FULLSCREEN && xwininfo -id '$about' | grep -q 'Width: $about_width\$'"
  xdotool key Return
  check "$manager: Enter closes it" eventually vantrel_no_about
fi
close_window

# Maximised starts: maximised, staying so, with the controls at their places.
opened=0
for i in $(seq "$starts"); do
  step="$manager: maximised start $i"
  open_window -maximized
  if eventually maximised_to_work_area && steadily maximised_to_work_area &&
    [ "$(eventually controls)" = "$designed" ]; then
    opened=$((opened + 1))
  else
    echo "  $manager: start $i: not maximised with its controls at their places: $(window_seen), controls $(controls)"
  fi
  if [ "$i" = 1 ]; then
    # The user restores it: back at the designed size, and maximise is refused from then on.
    wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
    expect "$manager: restored, the maximised start returns to $designed_size" \
      eventually normal_at "$designed_size"
    expect "$manager: restored, the window's hints offer no maximise again" eventually hint_back
    if $desktop_lists_actions_late; then
      # What it lists until its next change of the window's state is noted.
      echo "  note: $manager lists [$(allowed | sed 's/_NET_WM_ACTION_//g')] after the restore"
    elif $desktop_refuses_maximise; then
      expect "$manager: once restored, maximise is not offered" \
        eventually bash -c "! xprop -id $win _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
    fi
    wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
    expect "$manager: once restored, a maximise request ends at $designed_size" \
      eventually normal_at "$designed_size"
  fi
  close_window
done
check "$manager: -maximized opened maximised in $opened of $starts starts" [ "$opened" = "$starts" ]

# A minimised start: iconic until restored, then the designed window.
open_window -iconic
expect "$manager: -iconic starts minimised" eventually vantrel_iconic
expect "$manager: and stays so" steadily vantrel_iconic
wmctrl -i -a "$win"
expect "$manager: restored, it is the designed window" eventually normal_at "$designed_size"
close_window

checks_done
