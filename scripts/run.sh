#!/usr/bin/env bash
# Installs everything, builds the program and starts it. Without a wireless
# adapter it runs on the built-in demo environment.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
source_args=()
if ! ls /sys/class/net/*/wireless >/dev/null 2>&1; then
  echo "無線アダプタが見つからないため、デモ環境で起動します。"
  source_args=(--source demo)
fi
exec build/release/app/nimbrela "${source_args[@]}" "$@"
