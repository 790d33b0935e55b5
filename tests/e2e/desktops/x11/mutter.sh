# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../x11.sh
# mutter on X11 (43 in Debian 12, 48 in Debian 13), GNOME's: it honours the window's "no
# maximise" hint, and binds no one-direction maximise and no fullscreen by default.
# Packages: mutter
desktop_command=(mutter --x11 --replace)
desktop_keys=("toggle maximised:alt+F10" "maximise:super+Up" "maximise vertically:super+v"
  "maximise horizontally:super+h" "fullscreen:super+f")
desktop_refuses_maximise=true

desktop_prepare() {
  gnome_keybindings "$HOME/.config" "['<Super>v']" "['<Super>h']" "['<Super>f']"
}
