#!/usr/bin/env bash
# Time to first frame, peak memory and CPU time to first frame of the trainer against two floors:
# any Qt Widgets program here (an empty window of the same client size), and a window with the
# trainer's menus, panels, labels, buttons and fonts but no pictures (the content floor). All
# three start in turn in a private X server with openbox. The first frame is seen from outside:
# vantrel-firstframe polls the window's pixels until they show what the program draws first,
# then reads the program's CPU time and VmHWM and closes the window.
#
# With -w, the same three built for Windows (vantrel.exe, vantrel-floor.exe and
# vantrel-contentfloor.exe from WINDOWS-BUILD-DIR) run under wine in a wine prefix of the run's
# own, and the stripped exes' sizes are compared first. Wine runs a Windows program in a Unix
# process of its own, the one it is started as, which is the process of the X windows it makes
# (their _NET_WM_PID): the watcher reads that process's CPU time and peak memory. The prefix's
# wineserver and wine's own processes (its services and desktop window) are kept from the first
# run to the last, as on a Windows machine that is up, and ended with the bench.
#
# Usage: startup.sh [-n RUNS] [-w WINDOWS-BUILD-DIR] [BUILD-DIR]
#        (RUNS of each program, 30 by default; the watcher is BUILD-DIR's, a Linux build)
set -euo pipefail
runs=30
windows=
while getopts "n:w:" option; do
  case $option in
    n) runs=$OPTARG ;;
    w) windows=$(cd "$OPTARG" && pwd) ;;
    *) echo "usage: $0 [-n RUNS] [-w WINDOWS-BUILD-DIR] [BUILD-DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/release}" && pwd)
probe=$build/bench/vantrel-firstframe
if [ -n "$windows" ]; then
  vantrel=$windows/vantrel.exe
  floor=$windows/vantrel-floor.exe
  content=$windows/vantrel-contentfloor.exe
  run=(wine)
else
  vantrel=$build/app/vantrel
  floor=$build/bench/vantrel-floor
  content=$build/bench/vantrel-contentfloor
  run=()
fi
for program in "$vantrel" "$floor" "$content" "$probe"; do
  [ -x "$program" ] || { echo "missing $program: build first" >&2; exit 1; }
done

program=$vantrel
source "$here/../tests/e2e/lib.sh"
results=$(mktemp -d)
end_bench() {
  # Every process of the prefix, the programs' and wine's own, and then its wineserver.
  if [ -n "$windows" ] && [ -e "$results/prefix/system.reg" ]; then
    WINEPREFIX=$results/prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$results/prefix wineserver -w 2>/dev/null || true
  fi
  xsession_stop
  rm -rf "$results"
}
trap end_bench EXIT

if [ -n "$windows" ]; then
  # What the trainer adds to the exe, pictures included, over the least Qt Widgets program built
  # the same way; both without their symbols, as shipped.
  x86_64-w64-mingw32-strip -o "$results/vantrel.exe" "$vantrel"
  x86_64-w64-mingw32-strip -o "$results/floor.exe" "$floor"
  awk -v ours="$(stat -c %s "$results/vantrel.exe")" -v floor="$(stat -c %s "$results/floor.exe")" 'BEGIN {
    printf "vantrel.exe stripped: %d KiB, the empty window'"'"'s: %d KiB; of our own: %d KiB (at most 2048)\n\n",
      ours / 1024, floor / 1024, (ours - floor) / 1024
  }'
  rm "$results/vantrel.exe" "$results/floor.exe"
fi

xsession_start
if [ -n "$windows" ]; then
  # A prefix without a wine desktop, so that each program's window is an X window of its own
  # for the watcher; wine's menu builder, which would write desktop entries, is off.
  export WINEPREFIX=$results/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  bash "$here/../tests/wine/prefix.sh" "$WINEPREFIX" >"$results/prefix.log" 2>&1 ||
    { echo "no wine prefix; the end of its output:" >&2; tail -n 10 "$results/prefix.log" >&2; exit 1; }
  wineserver --persistent
fi

# Where the trainer's client area starts, and the colour of its table.
"${run[@]}" "$vantrel" >/dev/null 2>&1 &
pid=$!
win=$(eventually vantrel_window) || { echo "the trainer showed no window" >&2; exit 1; }
top=$(vantrel_client_top "$win") || { echo "could not find the card back in slot 1" >&2; exit 1; }
window_colour=$(xsession_pixel "$win" 200 $((top + 100)) | awk -F, '{ printf "%02x%02x%02x", $1, $2, $3 }')
kill "$pid"
wait "$pid" 2>/dev/null || true

# The trainer's first frame: the black edge of the back in slot 1 and the window colour of the
# table beside it (before Qt draws, the window shows black, under wine too). The floors': the
# window colour. Each waits for its frame at most VANTREL_WAIT seconds.
watch=("$probe" -t $((VANTREL_WAIT * 1000)))
vantrel_probe=("${watch[@]}" -p "40,$((top + 50)),000000" -p "200,$((top + 100)),$window_colour"
  -p "60,$((top + 5)),$window_colour" -- "${run[@]}")
# The floors' client area, the trainer's designed one: near its corners and at its middle.
floor_probe=("${watch[@]}" -p "10,10,$window_colour"
  -p "$((VANTREL_CLIENT_WIDTH / 2)),$((VANTREL_CLIENT_HEIGHT / 2)),$window_colour"
  -p "$((VANTREL_CLIENT_WIDTH - 10)),$((VANTREL_CLIENT_HEIGHT - 10)),$window_colour" -- "${run[@]}")
content_probe=("${watch[@]}" -p "200,$((top + 100)),$window_colour"
  -p "60,$((top + 5)),$window_colour" -- "${run[@]}")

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
under=
[ -z "$windows" ] || under=" under $(wine --version)"
echo "$(wc -l <"$results/vantrel") runs each$under: medians (middle half of the runs)"
echo "                          first frame               peak memory                CPU to first frame"
report "empty window" "$results/floor"
report "content floor" "$results/content"
report "vantrel" "$results/vantrel"
ratio "vantrel / empty window" "$results/vantrel" "$results/floor"
ratio "vantrel / content floor" "$results/vantrel" "$results/content"
