#!/usr/bin/env bash
# Checks the files that put the program into the desktop, as they stand in the
# source tree: the menu entry, the AppStream metainfo and the manual page.
# Usage: tests/install/check-desktop-files.sh SOURCE_DIR
# Exit 0 = all pass, 1 = a check failed.
set -uo pipefail
src=${1:?source folder}
status=0
fail() { echo "FAIL: $*"; status=1; }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (scripts/install-deps.sh)"; exit 1; }; }
need desktop-file-validate
need appstreamcli
need man

for desktop in "$src"/data/*.desktop; do
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
done
for metainfo in "$src"/data/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
done
for page in "$src"/doc/nimbrela.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man --warnings $page: $warnings"
done
[ $status -eq 0 ] && echo "PASS: desktop entry, metainfo and manual page"
exit $status
