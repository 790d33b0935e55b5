#!/usr/bin/env bash
# Starts the real trainer under hostile conditions (no session bus, no runtime folder, no
# display, odd scale factors, the toolkit's own arguments) and checks each start from outside:
# exit code, first line on stderr, the window's caption, place, size and look, and, under
# strace, that it writes nothing, starts no other program and leaves no process behind.
# Usage: startup.sh PATH-TO-vantrel
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/lib.sh"

work=$(mktemp -d)
check_layout=false # whether a start measures the designed window (vantrel_layout)
xsession_start
trap 'xsession_stop; rm -rf "$work"' EXIT
screen=$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')

# A display number with no server behind it.
nodisplay=4242
while [ -e "/tmp/.X11-unix/X$nodisplay" ]; do nodisplay=$((nodisplay + 1)); done

# A style sheet that would paint the window red, if the program read it.
echo '* { background: red; }' >"$work/red.qss"

# Starts the program under strace with `env ARGS...` (assignments, -u NAME, then the program's
# own arguments after --); sets pid. Records stderr in $work/err and the trace in $work/trace.
launch() {
  local unset=() assignments=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    -u) unset+=(-u "$2"); shift ;;
    *) assignments+=("$1") ;;
    esac
    shift
  done
  shift
  rm -f "$work/trace" "$work/err"
  # LeakSanitizer cannot run under strace; in a sanitizer build it would fail every start.
  env "${unset[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "${assignments[@]}" \
    timeout -k 2 $((4 * VANTREL_WAIT)) strace -f -qq -o "$work/trace" \
    -e trace=execve,connect,open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate \
    "$program" "$@" >/dev/null 2>"$work/err" &
  pid=$!
}

# Waits for the traced program and everything it started to end; sets code to its exit code,
# or to "running" (and ends it) when it would not.
ended() {
  xsession_wait_exit "$pid"
  code=$XSESSION_EXIT
}

# What the program's trace shows it wrote or made, one line each; attempts that failed made
# nothing (Qt tries to make its runtime folder wherever it looks for it).
writes() {
  grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|rename|unlink|truncate' "$work/trace" |
    grep -v -E '"/(dev|proc)/| = -1 E'
}
started() { grep -E 'execve\(' "$work/trace" | grep -v -F "execve(\"$program\"" | grep -v ' = -1 '; }
not_opened() { ! grep -v 'execve(' "$work/trace" | grep -q -F "$1"; }
first_error() { head -n 1 "$work/err"; }
error_lines() { wc -l <"$work/err"; }

# The window as seen from outside: caption, place and size, and a picture of its inside.
caption() { xprop -id "$win" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p'; }
wm_name() { xprop -id "$win" WM_NAME | sed -n 's/.*= "\(.*\)"$/\1/p'; }
place() { xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
  /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'; }
# The menu bar and the top of the window: the direction, the style and a style sheet show there.
look() { timeout 10 import -silent -window "$win" -crop "${VANTREL_CLIENT_WIDTH}x60+0+0" +repage ppm:- 2>/dev/null | md5sum; }
fits() { # WxH+X+Y inside the screen
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "${screen%x*}" ] && [ $((y + h)) -le "${screen#*x}" ]
}

# Starts the program, waits for its window, looks at it, closes it with Alt+F4 and checks what
# every start with a window must hold. Sets shown_place, shown_caption, shown_look and code.
with_window() {
  local row=$1
  shift
  launch "$@"
  if ! win=$(xsession_window "$VANTREL_TITLE"); then
    ended
    check "$row: a window appears (ended with $code: $(first_error))" false
    return 1
  fi
  check "$row: the window takes the focus" xsession_activate "$win"
  # Until its first frame the window is black; the menu bar's corner is drawn in the first.
  check "$row: the window draws its first frame" eventually differs "0,0,0" xsession_pixel "$win" 1 1
  shown_place=$(place)
  if $check_layout; then
    check "$row: the window is ${VANTREL_CLIENT_WIDTH} x ${VANTREL_CLIENT_HEIGHT} below its menu bar, its controls at their designed places" \
      eventually vantrel_layout "$win"
  fi
  shown_caption="$(caption)|$(wm_name)"
  shown_look=$(look)
  xdotool key alt+F4
  ended
  check "$row: it ends with code 0 after Alt+F4, leaving no process ($code)" [ "$code" = 0 ]
  check "$row: it writes and makes nothing" same "" writes
  check "$row: it starts no other program" same "" started
}

# Starts the program where it cannot open a window: it must end by itself with code 1 and one
# line on stderr that says what is missing.
without_window() {
  local row=$1 line=$2
  shift 2
  launch "$@"
  ended
  check "$row: it ends with code 1, no abort ($code)" [ "$code" = 1 ]
  check "$row: one line on stderr: $(first_error)" [ "$(error_lines)" -eq 1 ]
  check "$row: the line says \"$line\"" grep -q -F "$line" "$work/err"
  check "$row: it writes and makes nothing" same "" writes
}

# The designed window, started with a session bus and a runtime folder, as a desktop does.
bus="$work/bus"
dbus-daemon --session --nofork --nopidfile --nosyslog --address="unix:path=$bus" 2>/dev/null &
bus_daemon=$!
trap 'kill "$bus_daemon" 2>/dev/null; wait "$bus_daemon" 2>/dev/null; xsession_stop; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
desktop=(DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" XDG_RUNTIME_DIR="$work/runtime")
eventually test -S "$bus"
# The designed window is measured once, in the start a desktop makes; the other rows are held
# to the place, size and look it had.
check_layout=true
with_window "a desktop's start" "${desktop[@]}" --
check_layout=false
designed_place=$shown_place
designed_caption=$shown_caption
designed_look=$shown_look
check "a desktop's start: the caption is the designed one ($designed_caption)" \
  [ "$designed_caption" = "$VANTREL_TITLE|$VANTREL_TITLE" ]
check "a desktop's start: nothing on stderr" same "" first_error
check "a desktop's start: it talks to the session bus, which carries the screen reader" \
  grep -q -F "$bus" "$work/trace"

designed() { # the row's window is the designed one
  local row=$1
  check "$row: the caption is the designed one ($shown_caption)" [ "$shown_caption" = "$designed_caption" ]
  check "$row: the place and size are the designed ones ($shown_place)" [ "$shown_place" = "$designed_place" ]
  check "$row: direction, style and colours are the designed ones" [ "$shown_look" = "$designed_look" ]
}

# No session bus: libdbus would start one for the display, which would outlive the program.
row="no session bus"
with_window "$row" -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" -- && designed "$row"
check "$row: nothing on stderr" same "" first_error
check "$row: the runtime folder is left empty" same "" ls -A "$work/runtime"

row="no runtime folder"
with_window "$row" "${desktop[@]}" -u XDG_RUNTIME_DIR -- && designed "$row"
check "$row: nothing on stderr" same "" first_error
row="a runtime folder that is not there"
with_window "$row" DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" XDG_RUNTIME_DIR="$work/gone" -- &&
  designed "$row"
check "$row: it is not created" [ ! -e "$work/gone" ]
row="neither session bus nor runtime folder"
with_window "$row" -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -- && designed "$row"

# Scale factors the window cannot be shown at are set aside with one line.
for factor in 0 -2 abc; do
  row="QT_SCALE_FACTOR=$factor"
  with_window "$row" "${desktop[@]}" QT_SCALE_FACTOR="$factor" -- && designed "$row"
  check "$row: one line on stderr says it is ignored" \
    same "vantrel: QT_SCALE_FACTOR=$factor is ignored: a scale factor is a positive number" first_error
done
# Huge scales: the window starts within the screen (and soon: no giant backing store to fill).
for setting in QT_SCALE_FACTOR=50 QT_FONT_DPI=1000; do
  row=$setting
  with_window "$row" "${desktop[@]}" "$setting" -- &&
    check "$row: the window fits the ${screen} screen ($shown_place)" fits "$shown_place"
done

# The toolkit's own options are ignored: the window is exactly the designed one.
for arguments in "-qwindowtitle X" "-title foo" "-qwindowgeometry 10x10+0+0" "-geometry 10x10" \
  "-reverse" "-stylesheet $work/red.qss" "-style windows" "-platform offscreen"; do
  row="vantrel $arguments"
  # shellcheck disable=SC2086 # the options are words
  with_window "$row" "${desktop[@]}" -- $arguments && designed "$row"
  check "$row: no file named there is opened" not_opened "$work/red.qss"
done

# Qt's own diagnostics reach stderr as in any Qt program: those of its start too.
row="QT_DEBUG_PLUGINS=1"
with_window "$row" "${desktop[@]}" QT_DEBUG_PLUGINS=1 -- && designed "$row"
check "$row: Qt says which platform plugin it loads" \
  grep -q -E '^qt\.core\.plugin\.loader: .*/platforms/libqxcb\.so' "$work/err"
row="QT_LOGGING_RULES=qt.qpa.*=true"
with_window "$row" "${desktop[@]}" "QT_LOGGING_RULES=qt.qpa.*=true" -- && designed "$row"
check "$row: Qt says how it starts the X platform" grep -q '^qt\.qpa\.' "$work/err"

# No display to open: one line and code 1, no abort and no core dump.
without_window "no DISPLAY" "DISPLAY is not set" "${desktop[@]}" -u DISPLAY --
without_window "DISPLAY with no server" "cannot open the X display \":$nodisplay\"" \
  "${desktop[@]}" DISPLAY=":$nodisplay" --
without_window "vantrel -display :$nodisplay" "cannot open the X display \":$nodisplay\"" \
  "${desktop[@]}" -- -display ":$nodisplay"
without_window "QT_QPA_PLATFORM=bogus" "\"bogus\" named by QT_QPA_PLATFORM" "${desktop[@]}" \
  QT_QPA_PLATFORM=bogus --
without_window "no display, with Qt's plugin diagnostics on" "cannot open the X display" \
  "${desktop[@]}" DISPLAY=":$nodisplay" QT_DEBUG_PLUGINS=1 --

# --help and --version are answered on stdout with code 0: no display is needed or opened (not
# even one that is there), no bus is reached, and the show command beside them is not obeyed.
for request in --version --help; do
  for setting in "-u DISPLAY" QT_QPA_PLATFORM=offscreen "DISPLAY=$DISPLAY"; do
    row="vantrel -maximized $request, env $setting"
    # LeakSanitizer cannot run under strace, as in launch().
    # shellcheck disable=SC2086 # the setting is env's words
    env $setting ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
      timeout -k 2 10 strace -f -qq -o "$work/trace" -e trace=connect,execve \
      "$program" -maximized "$request" >"$work/out" 2>"$work/err"
    code=$?
    check "$row: it ends with code 0 ($code)" [ "$code" = 0 ]
    check "$row: nothing on stderr: $(first_error)" same "" first_error
    check "$row: it connects to nothing" bash -c "! grep -q ' connect(' '$work/trace'"
    check "$row: it prints what it prints anywhere else" \
      same "$(cat "$work/out-$request" 2>/dev/null || cat "$work/out")" cat "$work/out"
    cp "$work/out" "$work/out-$request"
  done
done
# The name and version as the package states them (the build's design.sh), on one line.
check "--version prints \"$VANTREL_APP_NAME $VANTREL_VERSION\": $(cat "$work/out---version")" \
  same "$VANTREL_APP_NAME $VANTREL_VERSION" cat "$work/out---version"
for option in -iconic -maximized "-display NAME" --help --version; do
  check "--help names $option" grep -q -F -e " $option " "$work/out---help"
done

checks_done
