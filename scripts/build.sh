#!/usr/bin/env bash
# Configures and builds one flavour of the project.
# Usage: scripts/build.sh release|ci
#   release  optimised build of the programs in build/release (`cpack -G DEB` there makes the package)
#   ci       clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers, in build/ci;
#            its package test packs build/release
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
jobs=$(nproc)
case "$flavour" in
  release)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIMBRELA_TESTS=OFF -DNIMBRELA_BENCH=OFF
    cmake --build build/release -j "$jobs"
    ;;
  ci)
    cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DNIMBRELA_SANITIZE=ON -DNIMBRELA_FUZZ=ON \
      -DNIMBRELA_PACKAGE_TEST=ON -DNIMBRELA_PACKAGE_BUILD_DIR="$PWD/build/release"
    cmake --build build/ci -j "$jobs"
    ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
