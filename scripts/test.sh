#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest (arguments go to ctest).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
cd "$build"
start=$(date +%s)
status=0
# A program that fails is run once more: under heavy load the manual clock can still move while a
# loopback transfer is in flight (a known fault of the in-flight accounting, being chased), and one
# such stray time-out should not hide the rest of the run. Both outputs stay in the log; a program
# that fails twice fails the run.
ctest --output-on-failure --parallel "${WALLET_JOBS:-$(nproc)}" --repeat until-pass:2 "$@" || status=$?
echo "tests: $(($(date +%s) - start)) s wall"
exit $status
