#!/usr/bin/env bash
# Checks the built program for the hardening it is built with.
# Usage: hardening.sh PATH-TO-BINARY PATH-TO-compile_commands.json
set -uo pipefail
binary=$1
commands=$2
source "$(dirname "$0")/checks.sh"

header=$(readelf -hW "$binary")
dynamic=$(readelf -dW "$binary")
segments=$(readelf -lW "$binary")
symbols=$(readelf --dyn-syms -W "$binary")
switches=$(readelf -p .GCC.command.line "$binary" 2>/dev/null)

check "it is a position-independent executable" grep -q "DYN (Position-Independent" <<<"$header"
check "it is marked PIE" grep -q "Flags: NOW PIE" <<<"$dynamic"
check "relocations are read-only (RELRO)" grep -q "GNU_RELRO" <<<"$segments"
check "and resolved at start-up (full RELRO)" grep -q "BIND_NOW" <<<"$dynamic"
check "its stack is guarded by canaries" grep -q "__stack_chk_fail" <<<"$symbols"
check "it was compiled with -fstack-protector-strong" grep -q -- "-fstack-protector-strong" <<<"$switches"
# The compiler does not record macro definitions in the binary, and the program calls no
# function that fortification would replace; so this one is read from the build's commands.
check "every source was compiled with _FORTIFY_SOURCE" \
  bash -c "! grep '\"command\"' '$commands' | grep -v -- -D_FORTIFY_SOURCE=2"
check "and with optimisation, which fortification needs" grep -q -E -- "-O[123s]" <<<"$switches"
check "its stack is not executable" bash -c "readelf -lW '$binary' | grep GNU_STACK | grep -qv RWE"

checks_done
