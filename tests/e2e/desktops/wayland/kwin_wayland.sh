# shellcheck shell=bash disable=SC2034,SC2154 # settings for, and names from, ../wayland.sh
# KWin on Wayland (5.27 in Debian 12, 6.3 in Debian 13), Plasma's, nested in a window of the
# test's X server. It draws Breeze's frame; no key for one-direction maximise or fullscreen by
# default: the test's own.
# Packages: kwin-wayland kwin-style-breeze
qt_frame=0,0 maximise_button=-48,-18
desktop_minimises=hides

desktop_start() {
  # The installed binary carries a file capability that keeps it from starting here; a plain
  # copy starts. Shortcuts of the test's own: one-direction maximise and fullscreen, unbound by
  # default, and Alt+F10 beside Meta+PgUp for maximise, as GNOME has it.
  cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
  cat >"$XDG_CONFIG_HOME/kglobalshortcutsrc" <<'KEYS'
[kwin]
Window Maximize=Meta+PgUp	Alt+F10,Meta+PgUp,Maximize Window
Window Maximize Vertical=Meta+Shift+V,none,Maximize Window Vertically
Window Maximize Horizontal=Meta+Shift+H,none,Maximize Window Horizontally
Window Fullscreen=Meta+Shift+F,none,Make Window Fullscreen
KEYS
  "$dir/kwin_wayland" --x11-display "$DISPLAY" --width 1280 --height 800 \
    --socket vantrel-compositor >"$dir/compositor.log" 2>&1 &
  server=$!
  # Breeze's title bar: 37 pixels in KWin 5, 36 in KWin 6.
  local title=37
  [[ $("$dir/kwin_wayland" --version 2>/dev/null) != "kwin 6."* ]] || title=36
  maximised_size=1280x$((800 - title)) maximised_origin=0,$title
}
output_window() { xwininfo -root -children 2>/dev/null | awk '/"KDE Wayland Compositor/ { print $1; exit }' | grep .; }

desktop_requests() { # SIZE
  request "Meta+PgUp (maximise)" "$1" keys super+Page_Up
  request "Meta+Shift+F (fullscreen)" "$1" keys super+shift+f
  request "a title-bar double-click" "$1" click_title 200 -18 2
  request "the title-bar maximise button" "$1" click_title ${maximise_button/,/ }
  one_direction "Meta+Shift+V (maximise vertically)" "$1" super+shift+v
  one_direction "Meta+Shift+H (maximise horizontally)" "$1" super+shift+h
}

# KWin's scripting sets the frame's size, which reaches the window as a user's drag does (its
# keyboard resize did not reach a window in this nested KWin).
desktop_user_resize() {
  cat >"$dir/resize.js" <<'SCRIPT'
var window = workspace.activeWindow || workspace.activeClient; // KWin 6 || KWin 5
var frame = window.frameGeometry;
window.frameGeometry = {x: frame.x, y: frame.y, width: frame.width + 70,
                        height: frame.height + 75};
SCRIPT
  gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$dir/resize.js" vantrel-resize >/dev/null &&
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.start >/dev/null
}

desktop_keyboard_checks() { enter_after_taken_key alt+F10; }
