#!/usr/bin/env bash
# Configures (once) and builds the project with Ninja into build/ (or $WALLET_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${WALLET_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
jobs="${WALLET_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs"
