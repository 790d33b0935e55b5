# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../wayland.sh
# weston (10 in Debian 12, 14 in Debian 13), the compositor of the suite's every run, drawing
# into a window of the test's X server. It draws no frame: Qt draws its own.
# Packages: weston
maximised_size=1024x700 maximised_origin=3,30
desktop_minimises=asks # its shell takes the request and shows the window all the same

desktop_start() {
  # No panel, whose clock would change the screen by itself, and no key repeat, so that a key
  # can be held while the program opens a menu.
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[keyboard]\nrepeat-rate=0\n' \
    >"$dir/weston.ini"
  weston --backend=x11-backend.so --socket=vantrel-compositor --width=1024 --height=700 \
    --config="$dir/weston.ini" >"$dir/compositor.log" 2>&1 &
  server=$!
}
output_window() { xdotool search --class "Weston Compositor" 2>/dev/null | head -n 1 | grep .; }
# Its X11 backend follows the pointer by its moves from where it last saw it enter the output;
# the pointer, there since before weston watched, had entered unseen, and clicks landed beside
# the window. It enters the output once now, from outside.
desktop_output_ready() { xdotool mousemove 1279 799 mousemove --window "$output" 1 1; }

desktop_requests() { # SIZE
  request "super+shift+m (maximise)" "$1" keys super+shift+m
  refused unset_maximized
  request "super+shift+f (fullscreen)" "$1" keys super+shift+f
  refused unset_fullscreen
  title_double_click "$1"
  request "the title-bar maximise button" "$1" click_title ${maximise_button/,/ }
}

# Qt's frame: its bottom right corner dragged, once Qt has asked the compositor to resize.
desktop_user_resize() {
  local mark
  mark=$(lines)
  xdotool mousemove --window "$output" $((${origin%,*} + VANTREL_CLIENT_WIDTH + 1)) \
    $((${origin#*,} + VANTREL_MENU_BAR + VANTREL_CLIENT_HEIGHT + 1)) mousedown 1
  eventually since "$mark" "$(wayland_object xdg_toplevel)\.resize(" || { xdotool mouseup 1; return 1; }
  for _ in 1 2 3 4 5; do xdotool mousemove_relative --sync 14 15; done
  xdotool mouseup 1
}

# Enter shuffles and flips, and Game, Exit ends the program with code 0.
desktop_keyboard_checks() {
  enter_twice check "Enter shuffles: the screen changes" "Enter flips: a flip draws"
  # The compositor grants a menu its grab only while the key that opened it is held: Alt+G
  # stays down until the menu is open, as a person's fingers do. The pointer rests outside the
  # output: one that enters the window as a menu opens moves Qt's highlight off its first item.
  xdotool mousemove 1279 799
  mark=$(lines)
  eventually has_keyboard
  xdotool keydown alt+g
  check "$compositor: Alt+G opens the Game menu (libwayland $WAYLAND_VERSION's log)" \
    eventually weston_menu_open
  xdotool keyup alt+g
  xdotool key e # Exit
  check "$compositor: and E, Exit, ends it" eventually weston_program_ended
  wait "$pid"
  local code=$?
  pid=
  check "$compositor: with code 0 ($code)" [ "$code" -eq 0 ]
}
# Open: the compositor has placed it and not dismissed it.
weston_menu_open() {
  since "$mark" "$(wayland_event xdg_popup.configure)" && ! since "$mark" 'popup_done'
}
weston_program_ended() {
  seen "the program still runs; its keys and popups since Alt+G:
$(tail -n +"$mark" "$log" | grep -E 'wl_keyboard|popup|wl_pointer')"
  ! kill -0 "$pid" 2>/dev/null
}
