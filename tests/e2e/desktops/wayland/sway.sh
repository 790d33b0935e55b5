# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../wayland.sh
# sway (1.7 in Debian 12, 1.10 in Debian 13), the tiling compositor of wlroots, headless, as
# nobody: it refuses to run as root. It tiles every window: "maximised" is tiled to the whole
# output, less sway's title and border; floating, a window has the size it asks for. It draws
# the frame, and has no minimising.
# Packages: sway grim
maximised_size=1276x773 maximised_origin=2,25 qt_frame=0,0
desktop_headless=true
desktop_minimises=no

desktop_start() {
  # In a runtime folder of its own, which it reaches as nobody.
  chmod 711 "$dir"
  mkdir -m 700 "$dir/sway"
  chown 65534:65534 "$dir/sway"
  printf 'output HEADLESS-1 resolution 1280x800\n' >"$dir/sway.conf"
  chmod 644 "$dir/sway.conf"
  XDG_RUNTIME_DIR=$dir/sway HOME=/nonexistent WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman setpriv --reuid=65534 --regid=65534 --clear-groups \
    sway -c "$dir/sway.conf" >"$dir/compositor.log" 2>&1 &
  server=$!
  eventually sway_socket >/dev/null || fail "sway made no socket; $(tail -n 3 "$dir/compositor.log")"
  ln -s "$(sway_socket)" "$socket"
  export SWAYSOCK
  SWAYSOCK=$(compgen -G "$dir/sway/sway-ipc.*" | head -n 1)
}
sway_socket() { compgen -G "$dir/sway/wayland-[0-9]" | head -n 1; }
output_window() { echo sway; }
# Its output as a picture, from the compositor itself.
desktop_shot() { WAYLAND_DISPLAY=$socket timeout 10 grim "$1" 2>/dev/null; }
sway_do() { swaymsg "[pid=$pid] $*" >/dev/null; } # a command to sway for the window

# Tiled at first: tiled to the whole output, and a fullscreen undone back to that; then
# floating, at the designed size as elsewhere.
desktop_normal_start() {
  expect "$compositor: a normal start tiles the window at $maximised_size" \
    eventually at "$maximised_size"
  request "swaymsg fullscreen, tiled," "$maximised_size" sway_do fullscreen enable
  sway_do floating toggle
}

desktop_requests() { request "swaymsg fullscreen" "$1" sway_do fullscreen enable; }
desktop_user_resize() { sway_do resize set 520 300; }
