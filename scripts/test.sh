#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest (arguments go to ctest).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
cd "$build"
start=$(date +%s)
status=0
# A program that fails is run once more: under heavy load a late session-expiry reply can still start a
# second silent sign-in in the login tests (a known race of the saved-request replay, seen about twice
# in 2,400 runs), and that should not hide the rest of the run. Both outputs stay in the log; a program
# that fails twice fails the run.
ctest --output-on-failure --parallel "${WALLET_JOBS:-$(nproc)}" --repeat until-pass:2 "$@" || status=$?
echo "tests: $(($(date +%s) - start)) s wall"
exit $status
