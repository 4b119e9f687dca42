#!/usr/bin/env bash
# The Debian package from end to end: builds it from a release build, checks
# what it holds, installs it with apt-get, runs the installed program from the
# menu entry's and the usual paths, and removes it again.
# It changes the system, so it runs only where CI enables it, as root.
# Usage: tests/install/check-package.sh SOURCE_DIR RELEASE_BUILD_DIR
#   RELEASE_BUILD_DIR is reused when it holds a build (scripts/build.sh release
#   makes build/release), else configured there as a Release build.
# Exit 0 = all checks passed, 1 = a check failed, 77 = cannot run here.
set -uo pipefail
src=$(cd "${1:?source folder}" && pwd)
build=${2:?release build folder}
app_id=io.github.nimbrela.Nimbrela
skip() { echo "SKIP: $*"; exit 77; }
die() { echo "FAIL: $*"; exit 1; }
status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "PASS: $*"; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in cpack dpkg-shlibdeps file getcap apt-get desktop-file-validate appstreamcli man; do
  command -v $tool >/dev/null || die "$tool is not installed (scripts/install-deps.sh)"
done
if dpkg-query -W -f='${Status}' nimbrela 2>/dev/null | grep -q ' installed$'; then
  skip "a nimbrela package is installed on this machine; it is left alone"
fi

t0=$(date +%s)
# --- build and pack ---------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNIMBRELA_TESTS=OFF -DNIMBRELA_BENCH=OFF >/dev/null || die "configuring $build"
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" || die "$build is not a Release build"
grep -q '^NIMBRELA_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" && die "$build is built with the sanitizers"
cmake --build "$build" -j "$(nproc)" >/dev/null || die "building $build"
rm -f "$build"/nimbrela_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || die "cpack -G DEB"
debs=("$build"/nimbrela_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || die "no single nimbrela_*.deb in $build"
deb=${debs[0]}
t1=$(date +%s)
echo "package: $(basename "$deb") ($((t1 - t0)) s to build and pack)"

# --- what it holds ------------------------------------------------------------
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
expected=(/usr/bin/nimbrela /usr/bin/nimbrela-headless /usr/libexec/nimbrela/nimbrela-scan-helper
  /usr/libexec/nimbrela/nimbrela-capture-helper
  /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/$app_id.svg
  /usr/share/man/man1/nimbrela.1.gz /usr/share/man/man1/nimbrela-headless.1.gz
  /usr/share/bash-completion/completions/nimbrela /usr/share/bash-completion/completions/nimbrela-headless)
for size in 16 22 24 32 48 64 128 256; do
  expected+=(/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png)
done
for file in "${expected[@]}"; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 libnl-genl-3-200 libpcap0.8 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib (from the linked libraries): $depends"
done
version=$(dpkg-deb --field "$deb" Version)
grep -q "<release version=\"$version\"" "$src/data/$app_id.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -q "^\.TH NIMBRELA 1 .* \"nimbrela $version\"" "$src/doc/nimbrela.1" ||
  fail "the manual page is not that of version $version"
pass "contents, dependencies and version"

# --- install ------------------------------------------------------------------
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }
apt_get install "$deb" >/dev/null || die "apt-get install $deb"
trap 'apt_get purge nimbrela >/dev/null 2>&1' EXIT
pass "apt-get install ./$(basename "$deb")"

caps=$(getcap /usr/bin/nimbrela /usr/bin/nimbrela-headless /usr/libexec/nimbrela/nimbrela-scan-helper \
  /usr/libexec/nimbrela/nimbrela-capture-helper 2>/dev/null || true)
[ -z "$caps" ] || fail "installing granted capabilities: $caps"

desktop-file-validate /usr/share/applications/$app_id.desktop || fail "installed desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml >/dev/null || fail "installed metainfo"
[ "$(man -w nimbrela 2>/dev/null)" = /usr/share/man/man1/nimbrela.1.gz ] || fail "man -w nimbrela: $(man -w nimbrela 2>&1)"
warnings=$(MANWIDTH=80 man --warnings nimbrela-headless 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man nimbrela-headless: $warnings"

# --- run the installed program -------------------------------------------------
home=$(mktemp -d /tmp/nimbrela-package-home.XXXXXX)
run() { (cd / && env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$@"); }
out=$(run nimbrela --version) && [ "$out" = "nimbrela $version" ] || fail "nimbrela --version: $out"
out=$(run nimbrela scan --source demo --count 1 2>&1)
[ $? -eq 0 ] && grep -q '^# スキャン 1' <<<"$out" || fail "nimbrela scan --source demo --count 1: $out"
out=$(run nimbrela-headless report --source demo 2>&1) || fail "nimbrela-headless report: $out"
# The menu entry's command, on Qt's offscreen platform: still running after 5 s.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$app_id.desktop)
[ "$(command -v "${exec_line%% *}")" = /usr/bin/nimbrela ] || fail "Exec=$exec_line is not the installed program"
run QT_QPA_PLATFORM=offscreen timeout 5 $exec_line --source demo >"$home/window.out" 2>&1
rc=$?
[ $rc -eq 124 ] || fail "the window did not keep running (status $rc): $(cat "$home/window.out")"
grep -q 日本語フォント "$home/window.out" && fail "no Japanese font found: $(cat "$home/window.out")"
# Run as root, the installed program still keeps its files in the XDG folders.
[ -f "$home/.config/nimbrela/Nimbrela.ini" ] || fail "the settings are not in \$XDG_CONFIG_HOME/nimbrela"
leftovers=$(ls -d /usr/bin/Nimbrela.ini /usr/bin/LOG 2>/dev/null)
[ -z "$leftovers" ] || fail "the program wrote beside itself: $leftovers"
rm -rf "$home"
pass "the installed program runs"

# --- remove -------------------------------------------------------------------
trap - EXIT
apt_get purge nimbrela >/dev/null || fail "apt-get purge nimbrela"
[ ! -e /usr/bin/nimbrela ] || fail "/usr/bin/nimbrela is still there after removal"
echo "package check: $(($(date +%s) - t0)) s in all"
[ $status -eq 0 ] && pass "Debian package"
exit $status
