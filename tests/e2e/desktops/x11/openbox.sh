# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../x11.sh
# openbox (3.6.1 in Debian 12 and 13), the window manager of the suite's every run: of the
# window's Motif hint it reads only the move and resize functions, so it sets every state asked
# for a window that can be resized, and it binds no key for maximising by default.
# Packages: openbox
desktop_keys=("maximise:alt+F10" "maximise vertically:super+v" "maximise horizontally:super+h"
  "fullscreen:alt+F11")
# Its maximise button maximises with the left button, vertically with the middle one and
# horizontally with the right one; the window menu's Maximize is the fourth item from its end.
desktop_maximise_button="27 8"
desktop_window_menu=(Maximize alt+space Up Up Up Up Return)
# Every state asked for is set, then undone by the window: each request is seen to reach it.
desktop_sets_every_state=true
# The About box's own checks run here, in every run of the suite.
desktop_about_box=true

desktop_prepare() {
  mkdir -p "$HOME/.config/openbox"
  sed 's|<keyboard>|&\
  <keybind key="A-F10"><action name="ToggleMaximize"/></keybind>\
  <keybind key="W-v"><action name="ToggleMaximize"><direction>vertical</direction></action></keybind>\
  <keybind key="W-h"><action name="ToggleMaximize"><direction>horizontal</direction></action></keybind>\
  <keybind key="A-F11"><action name="ToggleFullscreen"/></keybind>|' /etc/xdg/openbox/rc.xml \
    >"$HOME/.config/openbox/rc.xml"
}
