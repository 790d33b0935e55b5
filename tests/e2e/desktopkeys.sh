# shellcheck shell=bash
# Keys of the test's own in a desktop's configuration, where the desktops of more than one
# display protocol read it the same way: GNOME's (mutter on X11 and Wayland, metacity), which
# bind no one-direction maximise and no fullscreen by default.
#
# `gnome_keybindings CONFIG-DIR VERTICALLY HORIZONTALLY FULLSCREEN` writes those three bindings,
# each in GSettings' form (`['<Super>v']`), into the keyfile under CONFIG-DIR and has GLib read
# its settings from there. GNOME binds Super+H to minimise, the key the X11 profiles give the
# horizontal maximise: the minimise binding is cleared, since mutter 48 was seen to take it.

gnome_keybindings() { # CONFIG-DIR VERTICALLY HORIZONTALLY FULLSCREEN
  mkdir -p "$1/glib-2.0/settings"
  cat >"$1/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/desktop/wm/keybindings]
maximize-vertically=$2
maximize-horizontally=$3
toggle-fullscreen=$4
minimize=@as []
KEYS
  export GSETTINGS_BACKEND=keyfile
}
