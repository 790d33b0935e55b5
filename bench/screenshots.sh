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

source "$here/../tests/e2e/xsession.sh"

# Real key presses, each given time to be handled and painted.
press() { xdotool key --delay 80 "$@"; sleep 0.4; }

for scale in 1 1.5 2; do
  case $scale in
    2) xsession_start 2560x1600 ;;
    *) xsession_start 1920x1200 ;;
  esac
  QT_SCALE_FACTOR=$scale XDG_RUNTIME_DIR=$XSESSION_DIR "$vantrel" >/dev/null 2>&1 &
  pid=$!
  win=$(xsession_window "$title")
  xdotool windowactivate --sync "$win" >/dev/null 2>&1
  sleep 0.5
  # Flip, flip 4; then Enter on Shuffle, which has the focus, and Enter on Flip.
  press alt+f 4
  press Return
  press Return
  import -silent -window "$win" "$out/trainer-$scale.png"
  press alt+a a
  about=$(xsession_window "About ")
  sleep 0.3
  import -silent -window "$about" "$out/about-$scale.png"
  press Return
  press alt+F4
  wait "$pid" || true
  xsession_stop
  echo "$out/trainer-$scale.png $out/about-$scale.png"
done
