# shellcheck shell=bash
# A real screen reader, headless: its own session bus, the accessibility bus, a speech server
# that speaks into ALSA's null device, and Orca writing every utterance to its debug log.
# Sourced through lib.sh. Once xsession_start has set DISPLAY, `screenreader_start` brings it all
# up or fails loudly, each part within VANTREL_WAIT seconds however busy the machine,
# `screenreader_spoken` prints what Orca has said so far (one utterance a line),
# `screenreader_stop` ends everything it started.

# Orca says some things differently from one version to the next; what this test knows of
# each version it supports, from its major version (`orca --version`): what it calls a push
# button (SCREENREADER_BUTTON), and how it shows it is ready (screenreader_ready). Orca 43
# (Debian 12) says "push button" and is ready once it has greeted the user ("Screen reader
# on."); Orca 48 (Debian 13) and Orca 51 (Debian unstable) say "button" and are ready once their
# log says they have started the accessibility event loop, which they do after the greeting.
# Where-am-I on a button (SCREENREADER_WHERE_AM_I): Orca 43 says its name, role and description
# in one utterance, Orca 48 and 51 in several. Orca 48 keeps what it last said of a control's
# description for up to two seconds (a thread in its generator.py empties the store every two
# seconds and logs SCREENREADER_FORGETS when it does): a control it spoke less than that before
# the focus comes back to it is named with its old description. A second review of a window
# (SCREENREADER_REVIEW_AGAIN): Orca 51 may read the window of the first again (screenreader.sh).
# shellcheck disable=SC2034 # the SCREENREADER_ names are for the test that sources this
screenreader_known_version() {
  # No braille, braille monitor or sounds; Orca 51 has no option to turn them off.
  SCREENREADER_OPTIONS="--disable braille,braille-monitor,sound" SCREENREADER_FORGETS=''
  SCREENREADER_REVIEW_AGAIN=fresh
  SCREENREADER_VERSION=$(orca --version 2>/dev/null | grep -E -o '[0-9]+(\.[0-9]+)*' | head -n 1)
  case ${SCREENREADER_VERSION%%.*} in
  43) SCREENREADER_BUTTON="push button" SCREENREADER_READY=greeted SCREENREADER_WHERE_AM_I=one ;;
  48)
    SCREENREADER_BUTTON=button SCREENREADER_READY=event-loop SCREENREADER_WHERE_AM_I=several
    SCREENREADER_FORGETS="GENERATOR: Clearing cache."
    ;;
  51)
    SCREENREADER_BUTTON=button SCREENREADER_READY=event-loop SCREENREADER_WHERE_AM_I=several
    SCREENREADER_OPTIONS='' SCREENREADER_REVIEW_AGAIN=stale
    ;;
  *) return 1 ;;
  esac
}

screenreader_fail() {
  echo "screen reader session: $*" >&2
  return 1
}

screenreader_bus_has() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}

screenreader_start() {
  screenreader_known_version ||
    screenreader_fail "Orca ${SCREENREADER_VERSION:-(no version)} is not one this test knows" ||
    return 1
  SCREENREADER_DIR=$(mktemp -d)
  SCREENREADER_PIDS=()
  SCREENREADER_ORCA=
  local dir=$SCREENREADER_DIR
  # A home of its own, so that nothing of the user's settings, caches or other screen readers
  # is read or changed.
  mkdir -p "$dir/home" "$dir/run" "$dir/speechd/modules"
  chmod 700 "$dir/run"
  export HOME=$dir/home XDG_RUNTIME_DIR=$dir/run XDG_CONFIG_HOME=$dir/home/.config
  export XDG_DATA_HOME=$dir/home/.local/share XDG_CACHE_HOME=$dir/home/.cache
  unset AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

  # A session bus of its own.
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$dir/bus" \
    >"$dir/dbus.log" 2>&1 &
  SCREENREADER_PIDS+=($!)
  eventually test -s "$dir/bus" || screenreader_fail "no session bus" || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
  export DBUS_SESSION_BUS_ADDRESS

  # The accessibility bus. Asking for its address before it has an owner would have D-Bus
  # start a second launcher, so wait for the name alone.
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/atspi.log" 2>&1 &
  SCREENREADER_PIDS+=($!)
  eventually screenreader_bus_has org.a11y.Bus \
    || screenreader_fail "no accessibility bus: $(tail -n 3 "$dir/atspi.log")" || return 1
  gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true \
    && gsettings set org.gnome.desktop.interface toolkit-accessibility true \
    || screenreader_fail "gsettings failed" || return 1

  # Speech into ALSA's null device: with no sound server the default output would fail and the
  # speech server would stop answering, and Orca with it.
  cat >"$dir/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
DisableAutoSpawn
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$dir/speechd/modules/"
  local sock=$dir/run/speechd.sock
  speech-dispatcher --run-single --timeout 0 --config-dir "$dir/speechd" \
    --log-dir "$dir" --pid-file "$dir/speechd.pid" \
    --communication-method unix_socket --socket-path "$sock" >"$dir/speechd.out" 2>&1 &
  SCREENREADER_PIDS+=($!)
  eventually test -S "$sock" \
    || screenreader_fail "no speech server: $(tail -n 3 "$dir/speechd.out")" || return 1
  export SPEECHD_ADDRESS=unix_socket:$sock

  # Orca writes its log through a buffer of its own; to a terminal it writes line by line, so
  # it runs in one that `script` copies to the log as it comes. Orca refuses to start while
  # another Orca of the same user runs anywhere on the machine (it looks for the process name),
  # and this test must not stop someone else's: in a process namespace of its own it sees only
  # itself.
  SCREENREADER_LOG=$dir/orca.log
  local orca=(script --quiet --flush --return --command
    "orca $SCREENREADER_OPTIONS --debug-file /dev/tty" "$SCREENREADER_LOG")
  if unshare --user --map-root-user --pid --fork --mount-proc true 2>/dev/null; then
    orca=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child "${orca[@]}")
  fi
  "${orca[@]}" </dev/null >"$dir/orca.out" 2>&1 &
  SCREENREADER_ORCA=$!
  eventually screenreader_ready && kill -0 "$SCREENREADER_ORCA" 2>/dev/null && return 0
  screenreader_fail "Orca $SCREENREADER_VERSION did not start (see $SCREENREADER_LOG):" \
    "$(tail -n 5 "$SCREENREADER_LOG" "$dir/orca.out" 2>&1)"
}

screenreader_ready() { # Orca is ready, as its version shows it, or has ended
  ! kill -0 "$SCREENREADER_ORCA" 2>/dev/null && return 0
  case $SCREENREADER_READY in
  greeted) screenreader_spoken | grep -q . ;;
  event-loop) grep -q -F "ORCA: Starting Atspi main event loop" "$SCREENREADER_LOG" 2>/dev/null ;;
  esac
}

# How many lines Orca has logged; whether it has logged TEXT after the first LINES of its log.
screenreader_log_lines() { wc -l <"$SCREENREADER_LOG"; }
screenreader_logged_since() { # LINES TEXT
  tail -n "+$(($1 + 1))" "$SCREENREADER_LOG" 2>/dev/null | grep -q -F -- "$2"
}

# Every utterance so far, without the quotes and the voice that follows them (after a space for
# the keys Orca echoes; Orca 51 spreads a long voice over the lines after).
screenreader_spoken() {
  # One process, so that a test that asks often takes little of the processor from Orca.
  sed -n -E "/SPEECH OUTPUT: '/{s/\r//;s/^.*SPEECH OUTPUT: '(.*)' ?(\{.*|None)?$/\1/p}" \
    "$SCREENREADER_LOG" 2>/dev/null
}

screenreader_stop() {
  local pid
  # unshare ignores the polite signals while it waits; killed, it takes Orca with it.
  if [ -n "${SCREENREADER_ORCA:-}" ]; then
    kill -KILL "$SCREENREADER_ORCA" 2>/dev/null
    wait "$SCREENREADER_ORCA" 2>/dev/null
  fi
  for pid in "${SCREENREADER_PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in "${SCREENREADER_PIDS[@]}"; do
    wait "$pid" 2>/dev/null
  done
  # The launcher ends the accessibility bus, and the registry leaves with its bus.
  [ -n "${SCREENREADER_KEEP:-}" ] || rm -rf "$SCREENREADER_DIR"
}
