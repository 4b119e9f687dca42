#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Usage: scripts/install-deps.sh [--with-lab]
#   --with-lab  also installs qemu, a kernel, hostapd and wpa_supplicant for the
#               simulated-radio kernel test.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev libgl-dev libfontconfig-dev qt6-svg-dev libpoppler-qt6-dev
  qt6-tools-dev qt6-l10n-tools
  libnl-3-dev libnl-genl-3-dev libpcap-dev libmicrohttpd-dev
  libsqlite3-dev sqlite3 libpng-dev
  libsystemd-dev libcap-dev libcap2-bin dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic ieee-data
  tshark xvfb xauth poppler-utils
  prometheus python3
  librsvg2-bin dpkg-dev file
  desktop-file-utils appstream man-db libcap2-bin
  locales
  iperf3 libiperf-dev
  libgps-dev gpsd gpsd-clients gpsd-tools
  gdal-bin
)
if [ "${1:-}" = "--with-lab" ]; then
  packages+=(qemu-system-x86 linux-image-amd64 hostapd iw wpasupplicant
             busybox-static wireless-regdb cpio kmod xz-utils zstd bc)
fi

$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"
# A comma-decimal locale for the test that numbers keep their "." whatever LC_NUMERIC says.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
