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
  qt6-base-dev libgl-dev libfontconfig-dev
  libnl-3-dev libnl-genl-3-dev libpcap-dev libmicrohttpd-dev
  libsystemd-dev libcap-dev libcap2-bin dbus-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic ieee-data
  tshark xvfb xauth
  prometheus python3
  librsvg2-bin dpkg-dev file
  desktop-file-utils appstream man-db libcap2-bin
)
if [ "${1:-}" = "--with-lab" ]; then
  packages+=(qemu-system-x86 linux-image-amd64 hostapd iw wpasupplicant
             busybox-static wireless-regdb cpio kmod xz-utils zstd bc)
fi

$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"
