# shellcheck shell=bash
# What the end-to-end tests share, each helper defined once: the one file they source (and the
# benchmarks that drive the real window). A test defines no function under a name this
# library uses.
#
#   design.sh.in             the window's title and designed size, from the build
#   tests/checks.sh          check, checks_done; eventually, the one wait (VANTREL_WAIT); seen,
#                            seen_by, differs, same
#   xserver.sh               an X server (Xvfb) and a window manager (xserver_), the one way
#                            they are started, also by the scripts that do not source this
#   xsession.sh              a private X desktop (xsession_); the trainer's window read from
#                            outside, started and driven (vantrel_), its text read with
#                            accessibletree.py over the accessibility bus
#   x11window.sh             the trainer's window on X11 as a test works it, wine's too: keys,
#                            focus, its states and their changes, its end (vantrel_)
#   marks.sh                 the desktop tests' sessions, one bus each, and their processes
#   waylandlog.sh            the program's Wayland protocol log, as each libwayland writes it
#   one-direction.sh         a compositor's maximise in one direction
#   desktopkeys.sh           GNOME's keys of the test's own, for the desktop profiles
#   screenreader-session.sh  a headless Orca, and what it said
lib_dir=${BASH_SOURCE[0]%/*}
source "$lib_dir/../checks.sh"
source "$lib_dir/xserver.sh"
source "$lib_dir/xsession.sh"
source "$lib_dir/x11window.sh"
source "$lib_dir/marks.sh"
source "$lib_dir/waylandlog.sh"
source "$lib_dir/one-direction.sh"
source "$lib_dir/desktopkeys.sh"
source "$lib_dir/screenreader-session.sh"

# The trainer's window as designed (VANTREL_TITLE, VANTREL_CLIENT_WIDTH and _HEIGHT, its client
# area below the menu bar), from the build: the build's tests/design.sh, found from the program's
# path, which a test sets in $program before it sources this. A Windows build has its programs
# at its top, beside tests/ (Qt gathers them there for the libraries they load).
lib_design=${program:?the test names the program before it sources lib.sh}
lib_design=${lib_design%/*}/../tests/design.sh
[[ $program != *.exe ]] || lib_design=${program%/*}/tests/design.sh
[ -r "$lib_design" ] || { echo "lib.sh: no $lib_design: the build writes it" >&2; exit 1; }
# shellcheck source=design.sh.in
source "$lib_design"

# A check the steps after it depend on: when it fails, the tally is printed and the test ends
# with 1 (its EXIT trap still runs).
must() { # WHAT COMMAND...
  check "$@"
  [ "$check_failures" -eq 0 ] || { checks_done; exit 1; }
}
