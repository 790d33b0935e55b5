#!/usr/bin/env bash
# Starts the real vantrel.exe under wine, in an X server with openbox and a wine prefix of the
# test's own, and works it as a Windows user would, with real keys and clicks: one taskbar
# button with the program's icon, a shoe to its end by Enter alone, the menus by their access
# keys, the count hidden and shown, the timer, the About box, the system menu, a window
# manager's maximise, the show commands of `start /min` and `start /max`, and every way of
# closing, each ending with code 0. Each key waits for what a person would see before the next.
# Wine offers no accessibility bus to read the figures from: everything is read as pixels and
# window states. The cards are found by their pictures in the sheet the program is built with,
# so that the table is checked pixel for pixel as on Linux.
# Usage: trainer.sh PATH-TO-vantrel.exe
# shellcheck source-path=SCRIPTDIR/../e2e # the library sources its parts from its own folder
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/../e2e/lib.sh"
sheet=$here/../../resources/cards/cards.png

dir=$(mktemp -d)
pid=
close_box=
program_log=$dir/program.log # what vantrel_run starts writes here
end_wine_session() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null
  # Every process of the prefix, the program's and wine's own (its desktop, its services).
  [ ! -e "$WINEPREFIX/system.reg" ] || wineserver -k 2>/dev/null
  xsession_stop
  rm -rf "$dir"
}
trap end_wine_session EXIT
# Wine's menu builder, which would write desktop entries for the prefix into the home, is off.
export WINEPREFIX=$dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d

# Openbox as on Windows: Alt+Space and Alt+F4 reach the window, which answers them with its
# system menu and its close, instead of openbox's own window menu and close. Openbox reads its
# settings from the first folder in XDG_CONFIG_DIRS that has them (xsession_start gives it a
# home without any).
mkdir -p "$dir/xdg/openbox"
sed -E '/<keybind key="A-(space|F4)">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml \
  >"$dir/xdg/openbox/rc.xml"
export XDG_CONFIG_DIRS=$dir/xdg
xsession_start || exit 1
step="the wine prefix is made"
if ! bash "$here/prefix.sh" "$WINEPREFIX" >"$dir/prefix.log" 2>&1; then
  echo "FAIL - no wine prefix; the end of its output:"
  tail -n 10 "$dir/prefix.log" | sed 's/^/  | /'
  exit 1
fi

# The pictures of the sheet, each with its four corners painted over (they are transparent, the
# ace of spades' square), one checksum each: card index 0 to 51, the back 52.
corners=(-fill magenta -draw 'point 0,0' -draw 'point 72,0' -draw 'point 0,96' -draw 'point 72,96')
mkdir "$dir/sheet"
convert "$sheet" -alpha off -crop 73x97 +repage "${corners[@]}" -depth 8 +adjoin \
  "rgb:$dir/sheet/%d" || { echo "FAIL - the card sheet $sheet cannot be read"; exit 1; }
declare -A picture_of
for ((i = 0; i <= 52; i++)); do
  sum=$(md5sum <"$dir/sheet/$i") && picture_of[${sum%% *}]=$i
done
card_name() { # INDEX, or what slot_picture says of a picture not in the sheet
  local ranks=(two three four five six seven eight nine ten jack queen king ace)
  local suits=(clubs diamonds hearts spades)
  case $1 in
  52) echo "the back" ;;
  [0-9] | [0-9][0-9]) echo "the ${ranks[$1 / 4]} of ${suits[$1 % 4]}" ;;
  *) echo "$1" ;;
  esac
}

# The trainer started by wine as a program is started on Windows, with start's options (/min,
# /max) or none: sets pid (wine's, which ends with the program's exit code) and win.
run_trainer() { # [START-OPTION]
  step="the last run's window is gone"
  eventually no_window || { echo "FAIL - the window of the last run stays"; exit 1; }
  if [ $# -eq 0 ]; then
    vantrel_run wine "$program" || exit 1
  else
    vantrel_run wine start /wait "$@" /unix "$program" || exit 1
  fi
}
no_window() { ! vantrel_window >/dev/null; }

# What is on the window, in its client area below the menu bar (top, vantrel_client_top).
# The picture in a slot, as its index in the sheet, or "no picture of the sheet".
slot_picture() { # SLOT
  local sum
  sum=$(timeout 10 import -silent -window "$win" ppm:- 2>/dev/null |
    convert ppm:- -crop "73x97+$((20 + ($1 - 1) * 83))+$((top + 50))" +repage "${corners[@]}" \
      -depth 8 rgb:- | md5sum)
  echo "${picture_of[${sum%% *}]:-no picture of the sheet}"
}
shows_face() { # SLOT NOT-INDEX: a face of the sheet, other than the one given
  local now
  now=$(slot_picture "$1")
  seen "slot $1 shows $(card_name "$now")"
  [[ $now == [0-9]* ]] && [ "$now" != 52 ] && [ "$now" != "$2" ]
}
shows_back() {
  local now
  now=$(slot_picture 1)
  seen "slot 1 shows $(card_name "$now")"
  [ "$now" = 52 ]
}
# The colours of points of the client area, one read: "srgb(r,g,b)" each.
colours() { # X,Y...
  local point format=''
  for point in "$@"; do format+="%[pixel:p{${point%,*},$((${point#*,} + top))}] "; done
  timeout 10 import -silent -window "$win" ppm:- 2>/dev/null | convert ppm:- -depth 8 -format "${format% }" info:-
}
# The card area (columns 5 to 348, rows 40 to 158) against the window beyond it: the table's
# colour, a point at each of its edges inside and outside, and the window's colour.
table_edges() {
  colours 200,100 5,100 348,100 200,40 200,158 4,100 349,100 200,39 200,159 400,100
}
# At start-up the table is drawn in the window's own colour.
table_is_window() {
  local c
  read -r -a c < <(table_edges)
  seen "the table ${c[0]:-unread}, the window ${c[9]:-unread}"
  [ -n "${c[9]:-}" ] && [ "${c[0]}" = "${c[9]}" ]
}
# After a shuffle the card area is one colour of its own (the menus'; under wine's own colours
# not the window's), to its designed edges, the back in slot 1 the only picture on it.
table_is_filled() {
  local c plain
  read -r -a c < <(table_edges)
  seen "the table ${c[*]:0:5}, beyond it ${c[*]:5:4}, the window ${c[9]:-unread}"
  [ -n "${c[9]:-}" ] && [ "${c[0]}" != "${c[9]}" ] || return 1
  [ "${c[1]}${c[2]}${c[3]}${c[4]}" = "${c[0]}${c[0]}${c[0]}${c[0]}" ] || return 1
  [ "${c[5]}${c[6]}${c[7]}${c[8]}" = "${c[9]}${c[9]}${c[9]}${c[9]}" ] || return 1
  plain=$(timeout 10 import -silent -window "$win" ppm:- 2>/dev/null |
    convert ppm:- -crop "344x119+5+$((top + 40))" +repage -fill "${c[0]}" \
      -draw 'rectangle 15,10 87,106' -format %k info:-)
  seen "the card area, the back in slot 1 painted over, has $plain colours"
  [ "$plain" = 1 ]
}
label_part() { vantrel_part "$win" "$top" "$@"; }
menu_bar() { vantrel_part "$win" 0 0 0 "$VANTREL_CLIENT_WIDTH" "$top"; }
# A label's figure, from just above and left of where the window's form puts the label.
# shellcheck disable=SC2154 # VANTREL_FORM_*: design.sh, written from the form
figure_part() { # LABEL WIDTH
  local -n place=VANTREL_FORM_$1
  label_part "${place[0]}" $((place[1] - 4)) "$2" 20
}
cards_left() { figure_part Label2 90; }
count_figure() { figure_part Label4 40; }
timer_label() { figure_part Label5 74; }

# Each Enter turns over the next card, a face of the sheet other than the one before; a shoe
# of one deck shows each of its cards once.
flip_whole_shoe() {
  local n shown=52 seen_cards=() unique
  for ((n = 1; n <= 52; n++)); do
    vantrel_press Return
    step="Enter turns over card $n of the shoe"
    eventually shows_face 1 "$shown" || return 1
    shown=$(slot_picture 1)
    seen_cards+=("$shown")
  done
  unique=$(printf '%s\n' "${seen_cards[@]}" | sort -u | wc -l)
  seen "$unique different cards in 52 flips"
  [ "$unique" = 52 ]
}

# The openbox frame's close box, the rightmost of the square buttons on its title bar (each a
# window of its own, inside the frame's title bar): its middle on the screen, in close_box.
find_close_box() {
  local frame top
  frame=$(xwininfo -tree -id "$win" 2>/dev/null | awk '/Parent window id/ { print $4 }')
  top=$(xwininfo -id "$win" 2>/dev/null | awk '/Absolute upper-left Y/ { print $4 }')
  close_box=$(xwininfo -tree -id "$frame" 2>/dev/null | awk -v top="$top" '
    /^        0x/ && split($(NF - 1), size, /[x+]/) && size[1] == size[2] &&
      split($NF, at, /\+/) && at[3] < top && at[2] > x { x = at[2]; y = at[3]; side = size[1] }
    END { if (side) print x + int(side / 2), y + int(side / 2) }')
  seen "the frame's buttons end at ${close_box:-nothing}"
  [ -n "$close_box" ]
}

# One taskbar button: of the windows the window manager lists, the trainer's alone is the
# program's and not kept off the taskbar; its icon (wine hands the window's icons to the window
# manager) is the program's own, pixel for pixel where the picture is opaque.
taskbar_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"vantrel.exe"' || continue
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR || echo $((id))
  done
}
one_taskbar_button() {
  local listed
  listed=$(taskbar_windows | tr '\n' ' ')
  seen "the program's windows for the taskbar: ${listed:-none}"
  [ "$listed" = "$win " ]
}
# The icon of a size, as ARGB numbers, one a line: the window's, and the picture's (opaque
# pixels only, the others 0).
window_icon() { # SIZE
  xprop -id "$win" -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON 2>/dev/null | tr -c '0-9\n' ' ' |
    awk -v size="$1" '{ for (i = 1; i <= NF; i++) v[n++] = $i }
      END { for (i = 0; i + 1 < n; i += 2 + v[i] * v[i + 1])
        if (v[i] == size && v[i + 1] == size)
          for (j = 0; j < size * size; j++) { p = v[i + 2 + j]; print (p >= 4278190080 ? p : 0) } }'
}
picture_icon() { # SIZE
  convert "$here/../../resources/icons/vantrel-$1.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", ($4 == 255 ? 4278190080 + $1 * 65536 + $2 * 256 + $3 : 0) }'
}
icon_is_ours() { # SIZE
  local differ
  differ=$(diff <(window_icon "$1") <(picture_icon "$1") | grep -c '^>')
  seen "$1 x $1: $differ of the picture's pixels differ or are missing"
  [ "$differ" = 0 ]
}

# --- A drill, started as a program is started from Explorer, at the 96 dots per inch of a new
# prefix.
run_trainer
vantrel_focus
check "the window is its designed size below its menu bar, each control in its place" \
  eventually vantrel_layout "$win"
check "it has one taskbar button" one_taskbar_button
check "with the program's icon at 16 x 16" icon_is_ours 16
check "and at 32 x 32" icon_is_ours 32
top=$(vantrel_client_top "$win")
designed_look=$(vantrel_part "$win" 0 0 0 "$VANTREL_CLIENT_WIDTH" $((top + VANTREL_CLIENT_HEIGHT)))
check "the back in slot 1 is the sheet's back, pixel for pixel" shows_back
check "and the table is the window's colour" table_is_window

# A whole shoe by Enter alone: Shuffle has the keyboard at start, then Flip; after the last
# card Shuffle has it again.
vantrel_press Return
check "Enter on Shuffle fills the card area to its edges, in a colour not the window's" \
  eventually table_is_filled
check "and leaves the back in slot 1" shows_back
check "52 presses of Enter turn over each card of the deck once, each a picture of the sheet" \
  flip_whole_shoe
vantrel_press Return
check "after the last card Enter shuffles again" eventually shows_back
check "and the card area is filled again" table_is_filled
vantrel_press Return
check "and the next Enter flips" eventually shows_face 1 52

# The count hidden and shown, by the Options menu's access keys; hidden, it stays so. Alt
# alone gives the menu bar the keyboard, where the menus' letters open them.
shown=$(count_figure)
check "Alt+O, S (Show count) hides the count" vantrel_choose alt+o s
check "and its figure goes" eventually differs "$shown" count_figure
hidden=$(count_figure) card=$(slot_picture 1)
vantrel_press Return
check "a flip while it is hidden" eventually shows_face 1 "$card"
check "leaves it hidden" same "$hidden" count_figure
bar=$(menu_bar)
vantrel_press alt
check "Alt alone gives the menu bar the keyboard" eventually differs "$bar" menu_bar
check "then O, S shows the count again" vantrel_choose o s
check "and its figure is back" eventually differs "$hidden" count_figure

# The timer: switched on, it starts with the next flip and counts the seconds; it goes on while
# the About box is open.
off=$(timer_label)
check "Alt+O, T (Timer) switches the timer on" vantrel_choose alt+o t
check "and its label changes" eventually differs "$off" timer_label
armed=$(timer_label) card=$(slot_picture 1)
vantrel_press Return
check "the next flip" eventually shows_face 1 "$card"
check "starts it: its label changes within a second or so" eventually differs "$armed" timer_label
check "and again" eventually differs "$(timer_label)" timer_label

# The About box: Escape does not close it; OK, by the space bar and by a click, does.
vantrel_open_about
check "the timer goes on while the box is open" eventually differs "$(timer_label)" timer_label
check "the About box has the keyboard" eventually xsession_focused "$about"
# A point of OK's face, inside its focus frame and beside its text: its colour changes when it
# is pressed. Escape changes nothing that could be waited for: the space bar held down after it
# presses OK, which shows that the box has had the Escape and is still open.
ok_face() {
  timeout 10 import -silent -window "$about" ppm:- 2>/dev/null |
    convert ppm:- -depth 8 -format '%[pixel:p{119,121}]' info:-
}
ok_up=$(ok_face)
vantrel_escape_keeps_about differs "$ok_up" ok_face
check "the space bar closes the About box" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"
check "Alt+A, A opens the About box again" vantrel_choose alt+a a
check "shown" eventually vantrel_about_shown
about=$(xsession_window "About ")
check "and drawn" eventually differs "0,0,0" xsession_pixel "$about" 2 2
xdotool mousemove --window "$about" 148 121 click 1
check "a click on OK closes it" eventually vantrel_no_about
check "and gives the keyboard back to the window" eventually xsession_focused "$win"
xdotool mousemove 0 0
check "Alt+O, T switches the timer off" vantrel_choose alt+o t
check "and its label reads as at start again" eventually same "$off" timer_label

# The Decks and Flip menus by their access keys: a new setting waits for a shuffle.
left=$(cards_left)
check "Alt+D, 2 (2 deck)" vantrel_choose alt+d 2
check "empties the cards-left figure" eventually differs "$left" cards_left
check "Alt+F, 2 (flip 2)" vantrel_choose alt+f 2
empty=$(cards_left)
# Flip is disabled and had the keyboard: Tab gives it to Shuffle.
vantrel_press Tab
vantrel_press Return
check "Tab and Enter shuffle" eventually shows_back
check "and show the cards left again" eventually differs "$empty" cards_left
vantrel_press Return
check "Enter then turns over two cards: a face in slot 1" eventually shows_face 1 52
check "and one in slot 2" eventually shows_face 2 none

# A window manager's maximise is undone; the system menu offers none.
vantrel_watch_states
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
check "a window manager's maximise is undone" eventually vantrel_maximise_undone
check "and the window is back at its designed size" eventually vantrel_layout "$win"
vantrel_stop_watching
vantrel_watch_states
vantrel_focus
check "Alt+Space opens the system menu" vantrel_open_menu alt+space
vantrel_press x
no_menu() { ! vantrel_menu_shown; }
check "its Maximize (X) only closes it" eventually no_menu
check "Alt+Space opens it again" vantrel_open_menu alt+space
vantrel_press n
check "and its Minimize (N) minimises the window" eventually vantrel_iconic
vantrel_focus
check "restored, it shows normally" eventually vantrel_normal
check "at its designed size" eventually vantrel_layout "$win"
check "and was never maximised meanwhile" vantrel_never_maximised
vantrel_stop_watching

vantrel_press alt+F4
check "Alt+F4 ends the program with code 0" vantrel_ended_with 0

# --- A shortcut's "Minimized": only restored does it show, normally, at its designed size.
run_trainer /min
check "start /min starts it minimised" eventually vantrel_iconic
vantrel_focus
check "restored, it shows normally" eventually vantrel_normal
check "at its designed size" eventually vantrel_layout "$win"
check "its frame has a close box" find_close_box
read -r x y <<<"$close_box"
xdotool mousemove "${x:-0}" "${y:-0}" click 1
check "its close box ends the program with code 0" vantrel_ended_with 0

# --- A shortcut's "Maximized": the controls in their places; restored, it keeps its size.
run_trainer /max
check "start /max starts it maximised" eventually vantrel_maximised
vantrel_focus
check "with the designed client area as at a normal start" \
  eventually same "$designed_look" vantrel_part "$win" 0 0 0 "$VANTREL_CLIENT_WIDTH" \
  $((top + VANTREL_CLIENT_HEIGHT))
wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
check "restored by the window manager, it is its designed size" eventually vantrel_layout "$win"
vantrel_watch_states
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
check "and a maximise after that is undone" eventually vantrel_maximise_undone
vantrel_stop_watching
vantrel_focus
check "Alt+G, E (Exit)" vantrel_choose alt+g e
check "ends the program with code 0" vantrel_ended_with 0
pid=

# --- A start that fails: a platform that Qt for Windows lacks is asked for (wine hands WINEQT_*
# on as QT_*). Qt 6.4 says so in a box of its own, captioned with the exe's name; then the error
# box, captioned with the product's name, and the program ends with code 1.
box_titled() { # TITLE: the window of exactly this title (xdotool's search ignores case)
  local id
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    [ "$(xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([^)]*) = "\(.*\)"$/\1/p')" = "$1" ] &&
      echo "$id" && return 0
  done
  return 1
}
box_shown() { box_titled "$1" >/dev/null; }
ok_in() { # TITLE: presses the box's OK from the keyboard
  local box
  box=$(box_titled "$1") && xsession_activate "$box" && vantrel_press Return
}
exe_name=$(basename "$program" .exe)
WINEQT_QPA_PLATFORM=nonesuch wine "$program" >>"$dir/program.log" 2>&1 &
pid=$!
check "a platform that cannot start: Qt says so in its box" eventually box_shown "$exe_name"
check "whose OK" ok_in "$exe_name"
check "brings the error box" eventually box_shown "$VANTREL_APP_NAME"
check "whose OK" ok_in "$VANTREL_APP_NAME"
check "ends the program with code 1" vantrel_ended_with 1
pid=

checks_done
