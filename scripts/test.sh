#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest (arguments go to ctest).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
cd "$build"
start=$(date +%s)
status=0
ctest --output-on-failure --parallel "${WALLET_JOBS:-$(nproc)}" "$@" || status=$?
echo "tests: $(($(date +%s) - start)) s wall"
exit $status
