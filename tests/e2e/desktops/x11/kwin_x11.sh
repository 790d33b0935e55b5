# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../x11.sh
# KWin on X11 (5.27 in Debian 12, 6.3 in Debian 13), Plasma's: it ignores the window's "no
# maximise" hint and draws Breeze's maximise button. No key for one-direction maximise or
# fullscreen by default: the test's own.
# Packages: kwin-x11 kwin-style-breeze
# Packages beyond Debian 12: kglobalacceld
desktop_keys=("maximise:super+Prior" "maximise vertically:super+v"
  "maximise horizontally:super+h" "fullscreen:super+f")
desktop_maximise_button="54 21"
desktop_window_menu=(Maximize alt+F3 x)

desktop_prepare() {
  mkdir -p "$HOME/.config"
  cat >"$HOME/.config/kglobalshortcutsrc" <<'KEYS'
[kwin]
Window Fullscreen=Meta+F,none,Make Window Fullscreen
Window Maximize Horizontal=Meta+H,none,Maximize Window Horizontally
Window Maximize Vertical=Meta+V,none,Maximize Window Vertically
KEYS
  # KWin 6 on X11 hands its keys to kglobalacceld, which no bus starts (KWin 5's kglobalaccel5
  # the bus did): started here, before KWin registers its keys with it. Without that package
  # (KWin 5) nothing is started.
  local daemon
  daemon=$(dpkg-query -L kglobalacceld 2>/dev/null | grep '/libexec/kglobalacceld$')
  [ -n "$daemon" ] || return 0
  "$daemon" >"$dir/accel.log" 2>&1 &
  desktop_helpers+=($!)
  if ! eventually kglobalacceld_ready; then
    echo "FAIL - kglobalacceld did not come up within $VANTREL_WAIT s; the end of its output:"
    tail -n 10 "$dir/accel.log" | sed 's/^/  | /'
    return 1
  fi
}
kglobalacceld_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.kde.kglobalaccel 2>/dev/null | grep -q true
}
