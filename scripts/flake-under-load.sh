#!/usr/bin/env bash
# Runs test programs many times each while stress-ng keeps every core busy, to show that they hold
# under load; nothing is retried, every run counts. By hand only (CI does not run it):
#   bash scripts/flake-under-load.sh [RUNS] [PROGRAM...]
# RUNS defaults to 50; the programs default to the network, login and application tests. The programs
# are taken from build/ (or $WALLET_BUILD_DIR) as built; $WALLET_FLAKE_JOBS runs go at once (4 by
# default) and stress-ng gets one worker per core. The log of each failed run is kept under
# $WALLET_BUILD_DIR/flake-under-load/, and the figures are printed at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WALLET_BUILD_DIR:-$root/build}"
runs="${1:-50}"
shift || true
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(PlatformNetTests SrcLoginAndUserInfoTests SrcApplicationTests)
fi
jobs="${WALLET_FLAKE_JOBS:-4}"
command -v stress-ng >/dev/null || {
  echo "stress-ng is needed (apt-get install stress-ng)" >&2
  exit 2
}

out="$build/flake-under-load"
rm -rf "$out"
mkdir -p "$out"
list="$out/runs.txt"
for program in "${programs[@]}"; do
  path="$(find "$build" -name "$program" -type f -perm -u+x -print -quit)"
  if [ -z "$path" ]; then
    echo "no $program in $build: build it first" >&2
    exit 2
  fi
  for i in $(seq 1 "$runs"); do
    echo "$path $i"
  done
done >"$list"

# Each run starts in its program's folder, as CTest starts it, with its output files apart.
run_one() {
  local path="$1" i="$2" out="$3" name log
  name="$(basename "$path")"
  log="$out/$name-$i.log"
  mkdir -p "$out/output/$name-$i"
  if (cd "$(dirname "$path")" &&
    WALLET_TEST_OUTPUT_DIR="$out/output/$name-$i" timeout 900 "$path" --gtest_color=no >"$log" 2>&1); then
    rm -rf "$log" "$out/output/$name-$i"
    echo "pass $name"
  else
    echo "FAIL $name (log: $log)"
  fi
}
export -f run_one

# The load outlives the runs by a bound of its own, so a stopped script leaves nothing running.
stress-ng --cpu "$(nproc)" --timeout 3600s --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

start=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" "'"$out"'"' <"$list" | tee "$out/results.txt"
wall=$(($(date +%s) - start))
echo "load: stress-ng --cpu $(nproc); $jobs runs at once"
for program in "${programs[@]}"; do
  passed=$(grep -c "^pass $program\$" "$out/results.txt" || true)
  failed=$(grep -c "^FAIL $program " "$out/results.txt" || true)
  echo "$program: $passed passed, $failed failed of $runs runs"
done
total_failed=$(grep -c "^FAIL" "$out/results.txt" || true)
total_passed=$(grep -c "^pass" "$out/results.txt" || true)
echo "flake runs: $wall s wall"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
