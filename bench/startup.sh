#!/usr/bin/env bash
# Time to first frame, peak memory and CPU time to first frame of the trainer against two floors:
# any Qt Widgets program here (an empty window of the same client size), and a window with the
# trainer's menus, panels, labels, buttons and fonts but no pictures (the content floor). All
# three start in turn in a private X server with openbox. The first frame is seen from outside:
# vantrel-firstframe polls the window's pixels until they show what the program draws first,
# then reads the program's CPU time and VmHWM and closes the window.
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
content=$build/bench/vantrel-contentfloor
probe=$build/bench/vantrel-firstframe
for program in "$vantrel" "$floor" "$content" "$probe"; do
  [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

program=$vantrel
source "$here/../tests/e2e/lib.sh"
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
# table beside it (before Qt draws, the window shows black). The floors': the window colour.
vantrel_probe=("$probe" -p "40,$((top + 50)),000000" -p "200,$((top + 100)),$window_colour"
  -p "60,$((top + 5)),$window_colour" --)
# The floors' client area, the trainer's designed one: near its corners and at its middle.
floor_probe=("$probe" -p "10,10,$window_colour"
  -p "$((VANTREL_CLIENT_WIDTH / 2)),$((VANTREL_CLIENT_HEIGHT / 2)),$window_colour"
  -p "$((VANTREL_CLIENT_WIDTH - 10)),$((VANTREL_CLIENT_HEIGHT - 10)),$window_colour" --)
content_probe=("$probe" -p "200,$((top + 100)),$window_colour" -p "60,$((top + 5)),$window_colour" --)

measure() { # appends "ms hwm_kib cpu_ms" of one run to the file named first
  local out=$1
  shift
  "$@" | sed -n 's/^ms=\([0-9.]*\) cpu_ms=\([0-9.]*\) hwm_kib=\([0-9]*\).*/\1 \3 \2/p' >>"$out"
}

# One run of each first, so that all start from a warm file cache.
"${floor_probe[@]}" "$floor" >/dev/null
"${content_probe[@]}" "$content" >/dev/null
"${vantrel_probe[@]}" "$vantrel" >/dev/null
: >"$results/floor" && : >"$results/content" && : >"$results/vantrel"
for _ in $(seq "$runs"); do
  measure "$results/floor" "${floor_probe[@]}" "$floor"
  measure "$results/content" "${content_probe[@]}" "$content"
  measure "$results/vantrel" "${vantrel_probe[@]}" "$vantrel"
done

# Median and spread (the middle half of the runs, 25th to 75th percentile) of one column.
stats() { # file column -> "median p25 p75"
  sort -g -k"$2" "$1" | awk -v c="$2" '
    function q(p,  i, f) { i = 1 + p * (NR - 1); f = int(i); return v[f] + (i - f) * (v[f + 1] - v[f]) }
    { v[NR] = $c } END { v[NR + 1] = v[NR]; print q(0.5), q(0.25), q(0.75) }'
}
report() { # name file
  local ms kib cpu
  ms=$(stats "$2" 1)
  kib=$(stats "$2" 2)
  cpu=$(stats "$2" 3)
  awk -v name="$1" -v ms="$ms" -v kib="$kib" -v cpu="$cpu" 'BEGIN {
    split(ms, t, " "); split(kib, m, " "); split(cpu, c, " ")
    printf "%-24s %7.1f ms (%5.1f-%5.1f)   %6.2f MiB (%5.2f-%5.2f)   %6.1f ms (%5.1f-%5.1f)\n",
      name, t[1], t[2], t[3], m[1] / 1024, m[2] / 1024, m[3] / 1024, c[1], c[2], c[3]
  }'
}
ratio() { # name numerator-file denominator-file
  awk -v name="$1" -v a="$(stats "$2" 1)" -v b="$(stats "$3" 1)" -v c="$(stats "$2" 2)" \
    -v d="$(stats "$3" 2)" -v e="$(stats "$2" 3)" -v f="$(stats "$3" 3)" 'BEGIN {
    split(a, t1, " "); split(b, t2, " "); split(c, m1, " "); split(d, m2, " ")
    split(e, c1, " "); split(f, c2, " ")
    printf "%-24s %7.3f x                %8.3f x                 %7.3f x\n", name,
      t1[1] / t2[1], m1[1] / m2[1], c1[1] / c2[1]
  }'
}
echo "$(wc -l <"$results/vantrel") runs each: medians (middle half of the runs)"
echo "                          first frame               peak memory                CPU to first frame"
report "empty window" "$results/floor"
report "content floor" "$results/content"
report "vantrel" "$results/vantrel"
ratio "vantrel / empty window" "$results/vantrel" "$results/floor"
ratio "vantrel / content floor" "$results/vantrel" "$results/content"
