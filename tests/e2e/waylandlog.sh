# shellcheck shell=bash
# The client's side of a Wayland connection as libwayland logs it (WAYLAND_DEBUG=client), for the
# tests that read it. Its form differs from one libwayland to the next; each version the tests
# support is known here:
#   1.21 (Debian 12): an object is interface@id, and an event follows the time, in milliseconds
#     since some start, at once: "[ 123456.789] wl_keyboard@12.enter(...)"
#   1.23 (Debian 13): an object is interface#id, and an event carries the name of its queue when
#     the queue has one: "[ 123456.789] {Default Queue} wl_keyboard#12.enter(...)"
#   1.26 (Debian unstable): as 1.23, the time as the time of day (colours only on a terminal):
#     "[10:17:36.123456] {Default Queue} wl_keyboard#12.enter(...)"
# Sourced. `wayland_log_known` sets WAYLAND_VERSION and fails, saying so, for a version not known
# here; then `wayland_object INTERFACE` prints the pattern (grep's basic expression) of an object
# of that interface, `wayland_event INTERFACE.MESSAGE` that of an event it received, and
# WAYLAND_CLOCK says how the time is written: ms (milliseconds) or hms (time of day).

# shellcheck disable=SC2034 # WAYLAND_CLOCK is for the scripts that source this
wayland_log_known() {
  WAYLAND_VERSION=$(dpkg-query -W -f='${Version}' libwayland-client0 2>/dev/null)
  WAYLAND_VERSION=${WAYLAND_VERSION%%-*}
  case $WAYLAND_VERSION in
  1.21.*) wayland_id='@' wayland_queue='' WAYLAND_CLOCK=ms ;;
  1.23.*) wayland_id='#' wayland_queue='\({[^}]*} \)\{0,1\}' WAYLAND_CLOCK=ms ;;
  1.26.*) wayland_id='#' wayland_queue='\({[^}]*} \)\{0,1\}' WAYLAND_CLOCK=hms ;;
  *)
    echo "libwayland ${WAYLAND_VERSION:-(not installed)}: how it logs is not known to this test" >&2
    return 1
    ;;
  esac
}
wayland_object() { printf '%s%s[0-9]*' "$1" "$wayland_id"; }
wayland_event() { printf '] %s%s\\.%s(' "$wayland_queue" "$(wayland_object "${1%.*}")" "${1#*.}"; }
