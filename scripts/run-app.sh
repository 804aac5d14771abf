#!/usr/bin/env bash
# Installs what is missing, builds the app host and runs it against the embedded sandbox back end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
exec "$build/Apps/WalletHost/WalletHost" "$@"
