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

program=$vantrel
source "$here/../tests/e2e/lib.sh"
trap xsession_stop EXIT

picture() { import -silent -window "$1" ppm:- 2>/dev/null | md5sum; }
# Until Qt draws, a window shows black (and cannot be read before it is mapped).
drawn() {
  local corner
  corner=$(xsession_pixel "$1" 2 2)
  [ -n "$corner" ] && [ "$corner" != "0,0,0" ]
}
# Waits up to five seconds for a window's picture to differ from OLD and hold still for a tenth
# of a second, so that a screenshot shows what a key did, painted in full.
settled_after() { # ID OLD
  local id=$1 old=$2 now previous=''
  for _ in $(seq 50); do
    now=$(picture "$id")
    [ "$now" != "$old" ] && [ "$now" = "$previous" ] && return 0
    previous=$now
    sleep 0.1
  done
  echo "the window did not settle" >&2
  return 1
}

for scale in 1 1.5 2; do
  case $scale in
    2) xsession_start 2560x1600 ;;
    *) xsession_start 1920x1200 ;;
  esac
  QT_SCALE_FACTOR=$scale "$vantrel" >/dev/null 2>&1 &
  pid=$!
  win=$(xsession_window "$VANTREL_TITLE") || { echo "the trainer showed no window" >&2; exit 1; }
  xsession_activate "$win" || { echo "the trainer did not take the focus" >&2; exit 1; }
  eventually drawn "$win" || { echo "the trainer drew nothing" >&2; exit 1; }
  # Flip, flip 4; then Enter on Shuffle, which has the focus, and Enter on Flip.
  before=$(picture "$win")
  vantrel_choose alt+f 4 || exit 1
  vantrel_press Return
  settled_after "$win" "$before"
  shuffled=$(picture "$win")
  vantrel_press Return
  settled_after "$win" "$shuffled"
  import -silent -window "$win" "$out/trainer-$scale.png"
  vantrel_choose alt+a a || exit 1
  about=$(xsession_window "About ") || { echo "the About box did not open" >&2; exit 1; }
  eventually drawn "$about" || { echo "the About box drew nothing" >&2; exit 1; }
  settled_after "$about" ""
  import -silent -window "$about" "$out/about-$scale.png"
  # Alt+F4 closes the window that has the focus: the About box first has to be gone.
  vantrel_press Return
  eventually vantrel_no_about || { echo "the About box did not close" >&2; exit 1; }
  vantrel_press alt+F4
  xsession_wait_exit "$pid" || { echo "the trainer did not end" >&2; exit 1; }
  xsession_stop
  echo "$out/trainer-$scale.png $out/about-$scale.png"
done
