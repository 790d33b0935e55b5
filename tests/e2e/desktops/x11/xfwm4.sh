# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../x11.sh
# xfwm4 (4.18 in Debian 12, 4.20 in Debian 13), Xfce's: it honours the window's "no maximise"
# hint, and binds no one-direction maximise by default.
# Packages: xfwm4
desktop_keys=("maximise:alt+F10" "maximise vertically:super+v" "maximise horizontally:super+h"
  "fullscreen:alt+F11")
desktop_refuses_maximise=true
# It follows the hint at once, but publishes its list of allowed actions again only at its next
# change of the window's state.
desktop_lists_actions_late=true
# Its window menu greys Maximize out, but offers Fullscreen, fourth from its end.
desktop_window_menu=(Fullscreen alt+space Up Up Up Up Return)

desktop_prepare() {
  mkdir -p "$HOME/.config/xfce4/xfconf/xfce-perchannel-xml"
  cat >"$HOME/.config/xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml" <<'KEYS'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-keyboard-shortcuts" version="1.0">
  <property name="xfwm4" type="empty">
    <property name="default" type="empty">
      <property name="&lt;Super&gt;v" type="string" value="maximize_vert_key"/>
      <property name="&lt;Super&gt;h" type="string" value="maximize_horiz_key"/>
    </property>
  </property>
</channel>
KEYS
}
