#!/usr/bin/env bash
# Time to first frame and peak memory of the trainer against the floor of any Qt Widgets program
# here (an empty window of the same client size), both started alternately in a private X server
# with openbox. The first frame is seen from outside: vantrel-firstframe polls the window's
# pixels until they show what the program draws first, then reads VmHWM and closes the window.
#
# Usage: startup.sh [-n RUNS] [BUILD-DIR]     (RUNS of each program, 30 by default)
set -euo pipefail
runs=30
while getopts "n:" option; do
  case $option in
    n) runs=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [BUILD-DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/release}" && pwd)
vantrel=$build/app/vantrel
floor=$build/bench/vantrel-floor
probe=$build/bench/vantrel-firstframe
for program in "$vantrel" "$floor" "$probe"; do
  [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

source "$here/../tests/e2e/xsession.sh"
results=$(mktemp -d)
trap 'xsession_stop; rm -rf "$results"' EXIT
xsession_start

# Where the trainer's client area starts, and the colour of its table.
"$vantrel" >/dev/null 2>&1 &
pid=$!
win=$(xsession_window "$VANTREL_TITLE") || { echo "the trainer showed no window" >&2; exit 1; }
top=$(vantrel_client_top "$win") || { echo "could not find the card back in slot 1" >&2; exit 1; }
window_colour=$(xsession_pixel "$win" 200 $((top + 100)) | awk -F, '{ printf "%02x%02x%02x", $1, $2, $3 }')
kill "$pid"
wait "$pid" 2>/dev/null || true

# The trainer's first frame: the black edge of the back in slot 1 and the window colour of the
# table beside it (before Qt draws, the window shows black). The floor's: the window colour.
vantrel_probe=("$probe" -p "40,$((top + 50)),000000" -p "200,$((top + 100)),$window_colour"
  -p "60,$((top + 5)),$window_colour" --)
floor_probe=("$probe" -p "10,10,$window_colour" -p "225,103,$window_colour"
  -p "440,197,$window_colour" --)

measure() { # appends "ms hwm_kib" of one run to the file named first
  local out=$1
  shift
  "$@" | sed -n 's/^ms=\([0-9.]*\) hwm_kib=\([0-9]*\).*/\1 \2/p' >>"$out"
}

# One run of each first, so that both start from a warm file cache.
"${floor_probe[@]}" "$floor" >/dev/null
"${vantrel_probe[@]}" "$vantrel" >/dev/null
: >"$results/floor" && : >"$results/vantrel"
for _ in $(seq "$runs"); do
  measure "$results/floor" "${floor_probe[@]}" "$floor"
  measure "$results/vantrel" "${vantrel_probe[@]}" "$vantrel"
done

median() { # column of a file
  sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
f_ms=$(median "$results/floor" 1)
v_ms=$(median "$results/vantrel" 1)
f_kib=$(median "$results/floor" 2)
v_kib=$(median "$results/vantrel" 2)
awk -v n="$(wc -l <"$results/vantrel")" -v fm="$f_ms" -v vm="$v_ms" -v fk="$f_kib" -v vk="$v_kib" 'BEGIN {
  printf "%d runs each, medians      first frame   peak memory\n", n
  printf "floor (empty Qt window)   %8.1f ms   %6.1f MiB\n", fm, fk / 1024
  printf "vantrel                   %8.1f ms   %6.1f MiB\n", vm, vk / 1024
  printf "vantrel / floor           %8.3f x    %6.3f x\n", vm / fm, vk / fk
}'
