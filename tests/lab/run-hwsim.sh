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
LAB=$WORK LAB_TIMEOUT=${LAB_TIMEOUT:-900} bash "$WORK/run.sh" tcg "$@" | tee "$WORK/console.txt" | grep -E 'PROBE|NIMBRELA|LAB RESULT|ERROR|Sanitizer' || true
grep -q 'LAB RESULT: PASS' "$WORK/console.txt"
