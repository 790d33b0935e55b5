# A private X server with a small window manager, for driving the real program as a person would.
# Sourced by the end-to-end scripts; `xsession_start [WIDTHxHEIGHT]` sets DISPLAY,
# `xsession_stop` ends it all.

xsession_start() {
  local size=${1:-1280x800}
  XSESSION_DIR=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$XSESSION_DIR/display" \
    >"$XSESSION_DIR/xvfb.log" 2>&1 &
  XSESSION_XVFB=$!
  local i
  for i in $(seq 100); do
    [ -s "$XSESSION_DIR/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(cat "$XSESSION_DIR/display")"
  openbox >"$XSESSION_DIR/openbox.log" 2>&1 &
  XSESSION_WM=$!
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.05
  done
  unset QT_QPA_PLATFORM
}

xsession_stop() {
  kill "$XSESSION_WM" "$XSESSION_XVFB" 2>/dev/null
  wait "$XSESSION_WM" "$XSESSION_XVFB" 2>/dev/null
  rm -rf "$XSESSION_DIR"
}

# Prints the id of the first window with this exact title, waiting up to five seconds for it.
xsession_window() {
  local title=$1 id i
  for i in $(seq 100); do
    id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# The colour of one pixel of a window, as "r,g,b".
xsession_pixel() {
  local id=$1 x=$2 y=$3
  import -silent -window "$id" -crop "1x1+${x}+${y}" +repage txt:- 2>/dev/null \
    | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
