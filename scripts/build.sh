#!/usr/bin/env bash
# Configures (once) and builds the project with Ninja into build/ (or $WALLET_BUILD_DIR), and prints
# the wall time. Arguments, and $WALLET_CMAKE_ARGS, go to the first configure (e.g. -DWALLET_UNITY_BUILD=OFF).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2086 # WALLET_CMAKE_ARGS is a list of options
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WALLET_BUILD_TYPE:-RelWithDebInfo}" \
    ${WALLET_CMAKE_ARGS:-} "$@"
fi
jobs="${WALLET_JOBS:-$(nproc)}"
start=$(date +%s)
cmake --build "$build" --parallel "$jobs"
echo "build: $(($(date +%s) - start)) s wall with $jobs jobs"
