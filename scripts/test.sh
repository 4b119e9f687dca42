#!/usr/bin/env bash
# Installs everything, builds with the sanitizers and runs every test:
# unit and window tests, bounded fuzzing, the capture comparisons, the
# simulated-radio kernel test, and the Debian package made from the release
# build, installed, run and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-lab
scripts/build.sh release
scripts/build.sh ci
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir build/ci --output-on-failure -j "$(nproc)" --timeout 900
