#!/bin/bash
# Checks the nl80211 source against a real kernel: boots the simulated-radio VM
# of ../shared/hwsim-lab (mac80211_hwsim, hostapd APs, wpa_supplicant clients)
# with nl80211_probe and nimbrela-headless inside, and runs them once the
# clients are connected, as root and as an unprivileged user.
# Usage: tests/lab/run-hwsim.sh [BUILD_DIR] [extra kernel args, e.g. lab6g=1 labscan=fast]
# Needs the packages of scripts/install-deps.sh --with-lab. Takes about a minute.
set -euo pipefail
REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$REPO/build/ci}; shift || true
LABSRC=${LABSRC:-}
for d in "$REPO/../shared/hwsim-lab" "$REPO/../../shared/hwsim-lab"; do
  [ -z "$LABSRC" ] && [ -d "$d" ] && LABSRC=$d
done
[ -n "$LABSRC" ] || { echo "hwsim-lab not found (set LABSRC)"; exit 77; }
KV=$(ls /lib/modules 2>/dev/null | sort -V | tail -1)
for tool in qemu-system-x86_64 hostapd wpa_supplicant iw busybox cpio depmod bc; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps.sh --with-lab)"; exit 77; }
done
[ -n "$KV" ] && [ -r "/boot/vmlinuz-$KV" ] || { echo "skipped: no readable kernel image in /boot"; exit 77; }
PROBE=$BUILD/tests/lab/nl80211_probe
HEADLESS=$BUILD/app/nimbrela-headless
for b in "$PROBE" "$HEADLESS"; do [ -x "$b" ] || { echo "build $b first"; exit 2; }; done

WORK=$(mktemp -d /tmp/nimbrela-lab.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cp -r "$LABSRC"/. "$WORK"/
chmod -R u+w "$WORK"

# Our binaries and their libraries go into the guest's /usr/bin.
cat > "$WORK/add-nimbrela.sh" <<ADD
set -e
R=\$1
for b in $PROBE $HEADLESS; do
  cp "\$b" "\$R/usr/bin/"
  for l in \$(ldd "\$b" | awk '/=> \//{print \$3} /^\t\/lib64/{print \$1}'); do
    case "\$l" in /lib64/*) cp -L "\$l" "\$R/lib64/";; *) cp -L "\$l" "\$R/lib/x86_64-linux-gnu/";; esac
  done
done
echo "nobody:x:65534:65534:nobody:/tmp:/bin/sh" >> "\$R/etc/passwd"
echo "nogroup:x:65534:" >> "\$R/etc/group"
ADD
sed -i 's|^(cd "\$R" && find|bash "$LAB/add-nimbrela.sh" "$R"\n&|' "$WORK/build-initramfs.sh"

# After both clients are connected: our view of the same kernel.
cat > "$WORK/nimbrela-steps.sh" <<'STEPS'
mark "NIMBRELA probe as root"
ASAN_OPTIONS=detect_leaks=0 nl80211_probe
mark "NIMBRELA probe unprivileged"
setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all env ASAN_OPTIONS=detect_leaks=0 nl80211_probe ||
  su nobody -s /bin/sh -c "ASAN_OPTIONS=detect_leaks=0 nl80211_probe"
mark "NIMBRELA headless scan"
ASAN_OPTIONS=detect_leaks=0 nimbrela-headless scan --format table --count 1 --data-dir /tmp
mark "NIMBRELA interface gone"
iw dev wlan5 del
ASAN_OPTIONS=detect_leaks=0 nl80211_probe | grep -E 'interfaces|last-error'
STEPS
sed -i '/^mark "DONE"/e cat '"$WORK"'/nimbrela-steps.sh' "$WORK/init"

LAB=$WORK bash "$WORK/build-initramfs.sh" >/dev/null
LAB=$WORK LAB_TIMEOUT=${LAB_TIMEOUT:-900} bash "$WORK/run.sh" tcg "$@" > "$WORK/console.txt" 2>&1 || true
C=$WORK/console.txt
grep -E 'PROBE|NIMBRELA|LAB RESULT|runtime error|Sanitizer' "$C" || true

# What the kernel said (see iw in the same log) must be what we read.
section() { awk -v s="NIMBRELA $1" 'index($0, "=== LAB") {on = index($0, s) > 0} on' "$C"; }
fail=0
expect() { grep -qE "$2" <<<"$1" || { echo "CHECK FAILED: $3"; fail=1; }; }
root=$(section "probe as root")
user=$(section "probe unprivileged")
expect "$(cat "$C")" 'LAB RESULT: PASS' "the lab itself passed"
expect "$root" 'PROBE interfaces [1-9]' "station interfaces are listed"
expect "$root" 'desc=wlan4 \(mac80211_hwsim\).*channel=36 radio=ソフト:ON ハード:ON' "description, channel and radio of wlan4"
expect "$root" 'connection connected=1 bssid=02:00:00:00:01:00' "wlan4 is connected to Lab-5G"
expect "$root" 'stats valid=1 tx=[1-9]' "statistics of the connection"
expect "$root" 'WPA2-PSK/CCMP\(AES\).*WPA3-SAE/CCMP\(AES\)' "auth/cipher pairs from the wiphy"
expect "$root" 'scan-request accepted' "root may scan"
expect "$root" 'bss 02:00:00:00:00:00 Lab-24 2.4G ch=6 11n rssi=-40 .* sta=3 util=47 sec=WPA2-PSK\(AES\) cc=US' "Lab-24 as iw shows it"
expect "$root" 'bss 02:00:00:00:01:00 Lab-5G 5G ch=36 11ac .* w=80 .*CONNECTED' "Lab-5G marked as the connected BSS"
expect "$user" 'scan-request refused' "an unprivileged scan request is refused"
expect "$user" 'bss 02:00:00:00:01:00 Lab-5G' "cached results are readable without the capability"
expect "$(section "interface gone")" 'PROBE interfaces [0-9]' "a removed interface leaves the rest working"
if grep -qE 'runtime error|Sanitizer' "$C"; then echo "CHECK FAILED: sanitizer report"; fail=1; fi
exit $fail
