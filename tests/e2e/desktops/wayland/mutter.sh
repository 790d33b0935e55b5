# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../wayland.sh
# mutter on Wayland (43 in Debian 12, 48 in Debian 13), GNOME's, nested in a window of the
# test's X server. It draws no frame: Qt draws its own, from Qt 6.8 Adwaita's where Qt's plugins
# have it.
# Packages: mutter
maximised_size=800x600 maximised_origin=3,30
desktop_minimises=hides

desktop_start() {
  # GNOME binds no one-direction maximise and no fullscreen: the test's own settings do.
  gnome_keybindings "$XDG_CONFIG_HOME" "['<Shift><Super>v']" "['<Shift><Super>h']" "['<Super>f']"
  mutter --wayland --nested --no-x11 --wayland-display vantrel-compositor \
    >"$dir/compositor.log" 2>&1 &
  server=$!
  # A GNOME session, as GNOME has it: from Qt 6.8 Qt's Wayland plugin then draws Adwaita's title
  # bar (where Qt's plugins have it), with the buttons of GNOME's button layout, read from the
  # desktop's settings portal; here a layout with a maximise button, as many set it.
  export XDG_CURRENT_DESKTOP=GNOME
  "${VANTREL_SETTINGSPORTAL:?the build names it}" appmenu:minimize,maximize,close \
    >"$dir/portal.log" 2>&1 &
  desktop_helpers+=($!)
  eventually grep -qs '^ready' "$dir/portal.log" ||
    fail "no settings portal: $(tail -n 3 "$dir/portal.log")"
  if [ -e "${VANTREL_QT_PLUGINS:?the build names them}/wayland-decoration-client/libadwaita.so" ]; then
    # Adwaita's frame: a 1-pixel border at the sides and at the bottom, a title bar of 38 and
    # its border at the top, its maximise button (second from the right, of 24 pixels with 12
    # between) centred 59 pixels in from the right and 19 above the client area. Maximised, it
    # keeps its title bar alone.
    maximised_origin=0,38 qt_frame=2,40 maximise_button=-59,-19
  fi
}
output_window() { xwininfo -root -children 2>/dev/null | awk '/"mutter"/ { print $1; exit }' | grep .; }

desktop_requests() { # SIZE
  request "Super+Up (maximise)" "$1" keys super+Up
  request "Alt+F10 (maximise)" "$1" keys alt+F10
  request "Super+F (fullscreen)" "$1" keys super+f
  title_double_click "$1"
  request "the title-bar maximise button" "$1" click_title ${maximise_button/,/ }
  one_direction "Shift+Super+V (maximise vertically)" "$1" super+shift+v
  one_direction "Shift+Super+H (maximise horizontally)" "$1" super+shift+h
}

# The compositor's keyboard resize: Alt+F8, the arrows, Enter.
desktop_user_resize() {
  local mark
  mark=$(lines)
  keys alt+F8
  # The compositor takes the keyboard for its resize (mutter says so).
  eventually since "$mark" "$(wayland_object wl_keyboard)\.leave" || true
  xdotool key Right Right Right Right Right Right Right Down Down Down Down Down Down Down Return
}

desktop_keyboard_checks() { enter_after_taken_key alt+F10; }
