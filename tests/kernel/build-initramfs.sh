#!/bin/bash
# Builds the kernel-test initramfs from the host's Debian packages and the
# project's headless binary.
# Usage: build-initramfs.sh NIMBRELA_BINARY OUTPUT_DIR
set -euo pipefail
BIN=$1
OUT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
KV=${KV:-$(ls /lib/modules | sort -V | tail -1)}
R=$OUT/rootfs
rm -rf "$R"
mkdir -p "$R"/{bin,sbin,usr/bin,usr/sbin,lib/x86_64-linux-gnu,lib64,lib/firmware,etc/lab,proc,sys,dev,run,tmp,var/log}

cp /bin/busybox "$R/bin/busybox"
for a in $(/bin/busybox --list); do [ -e "$R/bin/$a" ] || ln -s busybox "$R/bin/$a"; done
for a in modprobe insmod poweroff; do ln -sf ../bin/busybox "$R/sbin/$a"; done

copy_with_libs() {
  cp "$1" "$2"
  for l in $(ldd "$1" | awk '/=> \//{print $3} /^\t\/lib64/{print $1}'); do
    case "$l" in /lib64/*) cp -Ln "$l" "$R/lib64/" ;; *) cp -Ln "$l" "$R/lib/x86_64-linux-gnu/" ;; esac
  done
}
for b in /usr/sbin/hostapd /usr/sbin/wpa_supplicant /usr/sbin/wpa_cli /usr/sbin/iw; do
  copy_with_libs "$b" "$R/usr/sbin/"
done
copy_with_libs "$BIN" "$R/usr/bin/nimbrela"
# The scan helper sits beside the program, where the program looks for it; the
# VM's init gives it its capability (an initramfs keeps no file capabilities).
copy_with_libs "$(dirname "$BIN")/nimbrela-scan-helper" "$R/usr/bin/nimbrela-scan-helper"
for b in setcap getcap; do copy_with_libs "$(command -v $b)" "$R/usr/sbin/"; done

M=/lib/modules/$KV
MODS="kernel/net/rfkill/rfkill.ko kernel/net/wireless/cfg80211.ko kernel/lib/crypto/libarc4.ko kernel/net/mac80211/mac80211.ko
      kernel/drivers/virtio/virtio_ring.ko kernel/drivers/virtio/virtio.ko kernel/drivers/net/wireless/mac80211_hwsim.ko
      kernel/crypto/ctr.ko kernel/crypto/ccm.ko kernel/crypto/gcm.ko kernel/crypto/gf128mul.ko kernel/crypto/ghash-generic.ko
      kernel/crypto/cmac.ko kernel/crypto/seqiv.ko kernel/crypto/ecb.ko kernel/crypto/echainiv.ko"
for m in $MODS; do
  src=$(ls $M/$m $M/$m.xz $M/$m.zst 2>/dev/null | head -1 || true)
  [ -n "$src" ] || { echo "missing kernel module $m" >&2; exit 1; }
  mkdir -p "$R/lib/modules/$KV/$(dirname $m)"
  case "$src" in
    *.xz) xz -dc "$src" > "$R/lib/modules/$KV/$m" ;;
    *.zst) zstd -qdc "$src" > "$R/lib/modules/$KV/$m" ;;
    *) cp "$src" "$R/lib/modules/$KV/$m" ;;
  esac
done
cp $M/modules.builtin $M/modules.builtin.modinfo $M/modules.order "$R/lib/modules/$KV/" 2>/dev/null || true
depmod -b "$R" "$KV"

# The kernel only accepts a signed regulatory database.
cp -L /lib/firmware/regulatory.db /lib/firmware/regulatory.db.p7s "$R/lib/firmware/"

cp "$HERE"/conf/*.conf "$R/etc/lab/"
cp "$HERE/init" "$R/init"
chmod +x "$R/init"
printf 'root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/nonexistent:/bin/sh\n' > "$R/etc/passwd"
printf 'root:x:0:\nnogroup:x:65534:\n' > "$R/etc/group"

(cd "$R" && find . -print0 | cpio --null -o -H newc --quiet) | gzip -1 > "$OUT/initramfs.cpio.gz"
rm -rf "$R"
