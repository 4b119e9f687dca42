#!/bin/bash
# The kernel test: boots a Linux kernel under qemu with simulated radios
# (mac80211_hwsim), hostapd access points and a wpa_supplicant client, runs
# the headless nimbrela inside it and checks what it reports.
# Usage: tests/kernel/run.sh [NIMBRELA_BINARY]   (default: build/ci/app/nimbrela-headless)
# Exit 0 = all checks passed, 1 = a check failed, 77 = qemu cannot run here.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BIN=${1:-$HERE/../../build/ci/app/nimbrela-headless}
skip() { echo "SKIP: $*"; exit 77; }
command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (scripts/install-deps.sh --with-lab)"
KV=$(ls /lib/modules 2>/dev/null | sort -V | tail -1)
[ -n "$KV" ] && [ -r /boot/vmlinuz-$KV ] || skip "no kernel image in /boot"
for t in hostapd wpa_supplicant iw busybox cpio setcap getcap; do
  command -v $t >/dev/null || [ -x /usr/sbin/$t ] || skip "$t is not installed (scripts/install-deps.sh --with-lab)"
done
[ -x "$BIN" ] || { echo "FAIL: no binary at $BIN"; exit 1; }
[ -x "$(dirname "$BIN")/nimbrela-scan-helper" ] || { echo "FAIL: no nimbrela-scan-helper beside $BIN"; exit 1; }

WORK=$(mktemp -d /tmp/nimbrela-kernel.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
KV=$KV "$HERE/build-initramfs.sh" "$BIN" "$WORK" || { echo "FAIL: initramfs could not be built"; exit 1; }

LOG=${NIMBRELA_KERNEL_LOG:-$WORK/console.log}
T0=$(date +%s.%N)
timeout ${KERNEL_TEST_TIMEOUT:-600} qemu-system-x86_64 -accel tcg,thread=multi -cpu max -smp 1 -m 1024 \
  -nographic -no-reboot -nodefaults -serial stdio \
  -kernel /boot/vmlinuz-$KV -initrd "$WORK/initramfs.cpio.gz" \
  -append "console=ttyS0 panic=-1 quiet loglevel=3 ${KERNEL_TEST_ARGS:-}" </dev/null >"$LOG" 2>&1
qrc=$?
T1=$(date +%s.%N)
echo "VM run: $(echo "$T1 - $T0" | bc) s (qemu exit $qrc)"
if ! grep -q '=== NIMBRELA' "$LOG"; then
  if grep -qiE 'could not (initialize|access) (kvm|tcg)|failed to initialize' "$LOG"; then
    skip "qemu could not start a machine here"
  fi
fi
python3 "$HERE/check.py" "$LOG"
rc=$?
[ $rc -eq 0 ] || { echo "--- console (last 80 lines)"; tail -80 "$LOG" | tr -d '\r'; }
exit $rc
