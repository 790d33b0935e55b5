#!/usr/bin/env bash
# Screenshots of the trainer at device pixel ratios 1, 1.5 and 2, each in its own X server with
# openbox: the window after a shuffle and a flip of four chosen with real keys, and the About box.
# Usage: screenshots.sh [OUT-DIR [BUILD-DIR]]   (writes trainer-SCALE.png and about-SCALE.png)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/vantrel-screenshots}
build=$(cd "${2:-$here/../build/release}" && pwd)
vantrel=$build/app/vantrel
mkdir -p "$out"
title="Card counting     Hi / Lo"

session() { # width height: a private X server of that size with openbox; sets DISPLAY
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$dir/display")"
  openbox >"$dir/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.05
  done
}
end_session() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
window() { # waits for the window with this exact title and prints its id
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
# Real key presses, each given time to be handled and painted.
press() { xdotool key --delay 80 "$@"; sleep 0.4; }

for scale in 1 1.5 2; do
  case $scale in
    2) session 2560 1600 ;;
    *) session 1920 1200 ;;
  esac
  QT_SCALE_FACTOR=$scale XDG_RUNTIME_DIR=$dir "$vantrel" >/dev/null 2>&1 &
  pid=$!
  win=$(window "$title")
  xdotool windowactivate --sync "$win" >/dev/null 2>&1
  sleep 0.5
  # Flip, flip 4; then Enter on Shuffle, which has the focus, and Enter on Flip.
  press alt+f 4
  press Return
  press Return
  import -silent -window "$win" "$out/trainer-$scale.png"
  press alt+a a
  about=$(window "About ")
  sleep 0.3
  import -silent -window "$about" "$out/about-$scale.png"
  press Return
  press alt+F4
  wait "$pid" || true
  end_session
  echo "$out/trainer-$scale.png $out/about-$scale.png"
done
