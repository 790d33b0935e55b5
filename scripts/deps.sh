# shellcheck shell=bash disable=SC2034 # the package lists are for the scripts that source this
# Installs the Debian packages named in the arguments that are not installed yet, waiting up to
# a quarter of an hour for another apt or dpkg on the machine to finish.
# Sourced by scripts/run, scripts/test and scripts/windows-qt.
vantrel_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

VANTREL_BUILD_PACKAGES=(cmake ninja-build g++ pkgconf qt6-base-dev libxcb1-dev)
# The end-to-end tests run the real program in an X server with a window manager and a session
# bus of their own (dbus-x11, as on most desktops, autolaunches a bus for a program without one);
# others validate the desktop files, trace the program's system calls and look into the package;
# one listens with a real screen reader (Orca, its speech server and the accessibility bus), run
# under `script` (bsdutils, which Debian unstable no longer installs on every system); others
# read the window's text over the accessibility bus (python3-gi, gir1.2-atspi-2.0).
# Those under openbox and weston tell their session bus of the display (dbus-bin). clang-format
# checks that the C++ sources keep the house format, shellcheck the shell scripts.
VANTREL_TEST_PACKAGES=(clang-format shellcheck xvfb openbox xdotool x11-utils wmctrl xauth imagemagick dbus-daemon dbus-x11
  desktop-file-utils appstream strace binutils dpkg-dev file lintian
  orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
  python3-speechd at-spi2-core python3-gi gir1.2-atspi-2.0 libglib2.0-bin bsdutils x11-xserver-utils
  weston qt6-wayland dbus-bin)
# The window managers of today's X11 desktops and their Wayland compositors, for the show
# command's end-to-end tests, as each desktop's profile names them (its "# Packages:" line, in
# tests/e2e/desktops/*/); the X11 ones take about two and a half minutes to install on a fresh
# machine, so only in CI or with scripts/test --desktops. A profile's "# Packages beyond Debian
# 12:" line names what its desktop needs besides from Debian 13 on.
vantrel_desktop_packages() { # LINE-START
  sed -n "s/^# $1: //p" "${BASH_SOURCE[0]%/*}"/../tests/e2e/desktops/*/*.sh | tr ' ' '\n'
}
# shellcheck source=/dev/null # the release's own description
if [ "$(. /etc/os-release && echo "${VERSION_ID:-newer}")" = 12 ]; then
  mapfile -t VANTREL_DESKTOP_PACKAGES < <(vantrel_desktop_packages Packages | sort -u)
else
  mapfile -t VANTREL_DESKTOP_PACKAGES < <(vantrel_desktop_packages 'Packages\( beyond Debian 12\)\{0,1\}' | sort -u)
fi
# The Windows build: Debian's MinGW-w64 with posix threads (Qt needs std::thread), Qt's host
# tools of the version whose source is built for Windows, dpkg-source to unpack that source;
# wine (64-bit only) runs the tests, with wine's fonts and Liberation for Windows' core fonts;
# icoutils packs the program's icon, nsis makes the installer. The end-to-end test works
# vantrel.exe under openbox with xdotool and reads its window with x11-utils, wmctrl and
# ImageMagick.
VANTREL_WINDOWS_PACKAGES=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix qt6-base-dev
  qt6-base-dev-tools wine wine64 fonts-wine fonts-liberation icoutils nsis xvfb xauth
  openbox xdotool x11-utils wmctrl imagemagick)
