# shellcheck shell=bash
# What the end-to-end tests share, each helper defined once: the one file they source (and the
# benchmarks that drive the real window). A test defines no function under a name this
# library uses.
#
#   tests/checks.sh          check, checks_done; eventually, the one wait (VANTREL_WAIT); seen,
#                            seen_by, differs, same
#   xsession.sh              a private X desktop (xsession_); the trainer's window read from
#                            outside, started and driven (vantrel_)
#   marks.sh                 the desktop tests' sessions, one bus each, and their processes
#   waylandlog.sh            the program's Wayland protocol log, as each libwayland writes it
#   one-direction.sh         a compositor's maximise in one direction
#   screenreader-session.sh  a headless Orca, and what it said
lib_dir=${BASH_SOURCE[0]%/*}
source "$lib_dir/../checks.sh"
source "$lib_dir/xsession.sh"
source "$lib_dir/marks.sh"
source "$lib_dir/waylandlog.sh"
source "$lib_dir/one-direction.sh"
source "$lib_dir/screenreader-session.sh"
