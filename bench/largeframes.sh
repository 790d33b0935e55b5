#!/usr/bin/env bash
# How long the trainer's window shows a larger frame when a desktop maximises it or makes it
# fullscreen, until it is back at its size, against the bound of BOUND-MS (100) milliseconds.
# The desktops' end-to-end tests make every such request a person can and check that each ends
# at the size before; they print how long each took ("frames:" lines), which this runs them for
# (with one maximised start each) and gathers: on X11 measured from outside by
# vantrel-framewatch, from the first change of the window's or its frame's size until both are
# back; on Wayland from the program's protocol log, from the commit of a frame of another size
# to the commit after the window geometry is back.
#
# Over the bound on X11, the window's own part is given too: how long after the first sign of
# the change (or after the window manager's last new frame for it) the window asked to drop
# the state. The rest is the window manager laying the window out again, which on a busy
# machine took KWin, mutter and metacity up to 150 ms and openbox 3.6.1, under two busy loops,
# 425 ms after the window's request (metacity also gives a window it makes fullscreen a new frame
# before the window's request comes through). Figures must come from a quiet machine.
#
# Usage: largeframes.sh [-b BOUND-MS] [BUILD-DIR [TEST...]]
#        (the release build; the tests e2e_desktop and e2e_wayland, openbox and weston, by
#        default; e2e_desktops and e2e_compositors are the other desktops, installed by
#        scripts/test --desktops)
# Exits with 1 when a test failed or the window's own part of a request was over the bound.
set -euo pipefail
bound=100
while getopts "b:" option; do
  case $option in
    b) bound=$OPTARG ;;
    *) echo "usage: $0 [-b BOUND-MS] [BUILD-DIR [TEST...]]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/release}" && pwd)
shift $(($# > 0 ? 1 : 0))
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(e2e_desktop e2e_wayland)

output=$(mktemp)
trap 'rm -f "$output"' EXIT
pattern=$(IFS='|' && echo "^(${tests[*]})\$")
code=0
# ctest gives each test its environment (the watch, the settings portal); -V shows its output.
VANTREL_DESKTOP_STARTS=1 ctest --test-dir "$build" -R "$pattern" -V >"$output" 2>&1 || code=1
[ "$code" = 0 ] || echo "A desktops' test failed; its output: ctest --test-dir $build -R '$pattern' -V"

# The window's own part, from the watch's log (its lines joined by ";").
own_part() { # WATCH-LOG
  tr ';' '\n' <<<"$1" | awk '/ ms: / && start == "" { start = $1 }
    / ms: new frame / { start = $1 } / ms: asked / { print $1 - start; exit }'
}

printf '%-10s %-52s %s\n' desktop request "shown larger (at most $bound ms)"
over=0 own_over=0 count=0 most=0 most_what=
while IFS= read -r line; do
  line=${line#*frames: }
  desktop=${line%%: *}
  rest=${line#*: }
  what=${rest% larger for *}
  what=${what%:}
  ms=${rest##*larger for }
  ms=${ms%% ms*}
  log=''
  [[ $line != *" | "* ]] || log=${line#* | }
  count=$((count + 1))
  if ! [[ $ms =~ ^[0-9]+$ ]]; then
    verdict="not measured (the log's clock wrapped)"
  elif [ "$ms" -le "$bound" ]; then
    verdict="$ms ms"
  else
    over=$((over + 1))
    verdict="$ms ms, OVER"
    if [ -n "$log" ]; then
      asked=$(own_part "$log")
      verdict+="; the window asked after ${asked:-no} ms of its own"
      if ! [[ ${asked:-x} =~ ^-?[0-9]+$ ]] || [ "$asked" -gt "$bound" ]; then
        own_over=$((own_over + 1))
        verdict+=", OVER"
      fi
    fi
  fi
  if [[ $ms =~ ^[0-9]+$ ]] && [ "$ms" -gt "$most" ]; then most=$ms most_what="$desktop, $what"; fi
  printf '%-10s %-52s %s\n' "$desktop" "$what" "$verdict"
done < <(sed -n -E 's/^([0-9]+: )?  frames: /frames: /p' "$output")

echo
echo "$count requests; the longest $most ms ($most_what); $over over $bound ms, of which the window's own part $own_over"
[ "$count" -gt 0 ] || { echo "no figures: did the tests run? (ctest --test-dir $build -N -R '$pattern')"; code=1; }
[ "$own_over" = 0 ] || code=1
exit "$code"
