#!/usr/bin/env bash
# The Windows installer under wine, run as a user would from a command prompt: a silent install
# for the current user and one for the whole machine (/AllUsers), each checked where Windows
# looks (the program with its version information, icon and manifest, the Start-menu shortcut,
# the entry in Apps & features), then uninstalled silently the way Apps & features does it
# (the entry's QuietUninstallString). After Windows' next start (wineboot --restart), which
# removes the uninstaller's copy of itself in %TEMP%, the prefix must hold the same files and
# registry keys as before the install. In a wine prefix and home of its own, made here; no
# display is needed.
# Usage: installer.sh SETUP-EXE APP-ID NAME VERSION VENDOR
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/../checks.sh"
setup=$(realpath "$1")
id=$2 name=$3 version=$4 vendor=$5
program=vantrel.exe
uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$id"

dir=$(mktemp -d)
mkdir "$dir/home"
# No window on the real display, no file in the real home: winemenubuilder would copy the Start
# menu's shortcuts into the real desktop's menu. Wine's Mono and Gecko are not needed.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$dir/prefix HOME=$dir/home WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
# Every wine process of the prefix ended, wineserver too, and so the registry in its files.
session_ends() { timeout "$VANTREL_WAIT" wineserver --wait; }
finish() {
  wineserver --kill 2>/dev/null
  session_ends
  rm -rf "$dir"
}
trap finish EXIT

# wineboot --init takes 6 to 20 s; as long as the unit tests' prefix is given at most.
timeout 300 bash "${BASH_SOURCE[0]%/*}/prefix.sh" "$WINEPREFIX" >"$dir/prefix.log" 2>&1 ||
  { tail -n 10 "$dir/prefix.log"; echo "installer.sh: no wine prefix"; exit 1; }

# Each program run in wine, the installer's and uninstaller's included, ends within the one wait.
in_wine() { timeout "$VANTREL_WAIT" wine "$@" 2>/dev/null | tr -d '\r'; }
unix_path() { timeout "$VANTREL_WAIT" winepath --unix "$1" 2>/dev/null; }
windows_folder() { unix_path "$(in_wine cmd /c echo "%$1%")"; }
has_uninstall_key() { in_wine reg query "$1\\$uninstall_key" >/dev/null; }
lacks_uninstall_key() { ! has_uninstall_key "$1"; }
# A value of the uninstall key under ROOT (HKCU or HKLM), as `reg query` prints it.
uninstall_value() { # ROOT NAME
  in_wine reg query "$1\\$uninstall_key" /v "$2" |
    awk -v name="$2" 'match($0, "^ +" name " +REG_[A-Z_]+ +") {
      print substr($0, RSTART + RLENGTH) }'
}
# A string of a program's version information, and its file version as Windows compares it,
# from the fixed part's two 32-bit words after its signature (0xFEEF04BD) and structure version.
version_string() { # EXE NAME
  wrestool --extract --raw --type=16 "$1" | strings -el -n 1 |
    awk -v name="$2" 'seen { print; exit } $0 == name { seen = 1 }'
}
version_numbers() { # EXE
  local hex word words=()
  hex=$(wrestool --extract --raw --type=16 "$1" | od -An -v -tx1 | tr -d ' \n')
  hex=${hex#*bd04effe}
  for word in "${hex:8:8}" "${hex:16:8}"; do
    words+=($((16#${word:6:2}${word:4:2}${word:2:2}${word:0:2})))
  done
  echo "$((words[0] >> 16)).$((words[0] & 65535)).$((words[1] >> 16)).$((words[1] & 65535))"
}
in_manifest() { grep -q "$1" <<<"$manifest"; } # PATTERN, in the program's manifest, one line
# Windows writes a version in four numbers without leading zeros; each version's, written out
# here rather than worked out as the build does.
declare -A numbers_of_version=([1.01]=1.1.0.0)
expected_numbers=${numbers_of_version[$version]:-}
[ -n "$expected_numbers" ] || { echo "installer.sh: write out version $version's numbers"; exit 1; }
milliseconds_since() { echo "$(((${EPOCHREALTIME/[.,]/} - $1) / 1000))"; }

# What the prefix holds: every file and folder, and every registry key.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | sort)
  sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX"/*.reg | sort
}
unchanged() { # what the snapshot was before the install, and what differs now
  local now
  now=$(snapshot)
  [ "$now" = "$before" ] && return 0
  diff <(echo "$before") <(echo "$now") | grep '^[<>]' | sed 's/^/  /'
  return 1
}

user_start_menu="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
machine_start_menu="$(windows_folder ProgramData)/Microsoft/Windows/Start Menu/Programs"
user_programs="$(windows_folder LOCALAPPDATA)/Programs"
machine_programs=$(windows_folder ProgramFiles)
step="wine's processes end"
session_ends
before=$(snapshot)
check "the prefix is made, with the folders of the Start menu and of programs" \
  test -d "$user_start_menu" -a -d "$machine_start_menu" -a -d "$machine_programs"

# The whole of what the install under way put in $folder: NAME..., in any order.
folder_holds() {
  local found
  found=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
  seen "$found"
  [ "$found" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]
}

# Gone, of the install under way: its entry (under $root), $folder and $shortcut.
uninstalled() {
  local left=()
  lacks_uninstall_key "$root" || left+=(entry)
  [ ! -e "$folder" ] || left+=(folder)
  [ ! -e "$shortcut" ] || left+=(shortcut)
  seen "still there: ${left[*]:-nothing}"
  [ ${#left[@]} -eq 0 ]
}

install_and_uninstall() { # MODE ROOT OTHER-ROOT PROGRAMS START-MENU OTHER-START-MENU
  local mode=$1 root=$2 other=$3 folder=$4/$name shortcut=$5/$name.lnk other_shortcut=$6/$name.lnk
  local start location exe uninstaller quiet
  echo "# /$mode"
  start=${EPOCHREALTIME/[.,]/}
  check "the installer ends with 0" in_wine "$setup" /S "/$mode"
  echo "  installed in $(milliseconds_since "$start") ms"

  check "Apps & features lists it ($root)" has_uninstall_key "$root"
  check "for this way to install only ($other)" lacks_uninstall_key "$other"
  location=$(uninstall_value "$root" InstallLocation)
  exe=$(unix_path "$location\\$program")
  check "its folder is $folder" [ "$(unix_path "$location")" = "$folder" ]
  check "the program is in it" test -f "$exe"
  check "by the name $name" [ "$(uninstall_value "$root" DisplayName)" = "$name" ]
  check "at version $version" [ "$(uninstall_value "$root" DisplayVersion)" = "$version" ]
  check "from $vendor" [ "$(uninstall_value "$root" Publisher)" = "$vendor" ]
  check "with the program's icon" \
    [ "$(uninstall_value "$root" DisplayIcon)" = "$location\\$program" ]
  check "neither to modify nor to repair" \
    [ "$(uninstall_value "$root" NoModify)/$(uninstall_value "$root" NoRepair)" = 0x1/0x1 ]
  check "the folder holds the program and its uninstaller alone" \
    folder_holds "$program" uninstall.exe
  # Apps & features shows the size in whole KiB: the files' bytes, read here.
  local size bytes
  size=$(($(uninstall_value "$root" EstimatedSize)))
  bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
  check "its size, in KiB: the files' $bytes bytes ($size)" [ "$size" -eq $((bytes / 1024)) ]
  uninstaller=$(uninstall_value "$root" UninstallString)
  quiet=$(uninstall_value "$root" QuietUninstallString)
  check "its uninstaller is in the folder" test -f "$(unix_path "${uninstaller//\"/}")" -a \
    "$(dirname "$(unix_path "${uninstaller//\"/}")")" = "$folder"
  check "and uninstalls silently with /S" [ "$quiet" = "$uninstaller /S" ]

  check "the program's name in its version information" \
    [ "$(version_string "$exe" ProductName)" = "$name" ]
  check "its version, as text" [ "$(version_string "$exe" ProductVersion)" = "$version" -a \
    "$(version_string "$exe" FileVersion)" = "$version" ]
  check "and in numbers ($expected_numbers)" [ "$(version_numbers "$exe")" = "$expected_numbers" ]
  check "its maker" [ "$(version_string "$exe" CompanyName)" = "$vendor" ]
  check "its icon, by the name Qt gives its windows" \
    grep -q "type=14 --name='IDI_ICON1'" <(wrestool --list "$exe")
  local manifest
  manifest=$(wrestool --extract --raw --type=24 "$exe" | tr -s ' \n' ' ')
  check "a manifest: per-monitor DPI awareness v2" in_manifest '<dpiAwareness[^>]*>PerMonitorV2'
  check "common controls 6" in_manifest 'name="Microsoft.Windows.Common-Controls" version="6'
  check "Windows 10 and 11" in_manifest '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'
  check "no more rights than its user's" in_manifest '<requestedExecutionLevel level="asInvoker"'

  check "a Start-menu shortcut" test -f "$shortcut"
  check "that starts the program" grep -qxF "$location\\$program" <(strings -n 3 "$shortcut")
  check "and none in the other Start menu" test ! -e "$other_shortcut"

  # As Apps & features runs it: the uninstaller copies itself to %TEMP%, starts the copy and
  # ends at once, so what it does is waited for.
  start=${EPOCHREALTIME/[.,]/}
  local command=${quiet%\"*} arguments=${quiet##*\" }
  check "the uninstaller starts" in_wine "${command#\"}" "$arguments"
  check "and removes the program, its folder, the shortcut and the entry" eventually uninstalled
  echo "  uninstalled in $(milliseconds_since "$start") ms"
  step="wine's processes end after the uninstall"
  session_ends
  timeout "$VANTREL_WAIT" wineboot --restart
  step="wine's processes end after the restart"
  session_ends
  check "after a restart, nothing is left: the same files and registry keys as before" unchanged
}
install_and_uninstall CurrentUser HKCU HKLM "$user_programs" \
  "$user_start_menu" "$machine_start_menu"
install_and_uninstall AllUsers HKLM HKCU "$machine_programs" \
  "$machine_start_menu" "$user_start_menu"

checks_done
