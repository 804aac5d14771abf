#!/usr/bin/env bash
# Usage: scripts/fuzz.sh NAME SECONDS [libFuzzer options ...]
# Builds the fuzz target NAME (a folder of Tests/Fuzz: json_value, property_list, keyed_archive,
# monitoring_queue, url_query, cookie_header, envelope_hex, web_page_reader, app_link, web_package_zip,
# hot_patch_package) as a libFuzzer program with clang, the
# address and undefined-behaviour sanitizers into build-fuzz/ (or $WALLET_FUZZ_DIR), and fuzzes it for
# SECONDS from its seeds. Inputs found on the way go to build-fuzz/corpus/NAME (the seeds kept in the
# tree stay a handful), failing inputs to build-fuzz/crashes/NAME/. A failing input that is mended
# goes into Tests/Fuzz/NAME/crashes, which the ordinary build's replay test runs.
# Keep going past failures (to see more than the first): scripts/fuzz.sh NAME 300 -fork=1
# -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1. With WALLET_FUZZ_CRASHES_ONLY=1 a broken
# round-trip property is not a failure, only memory errors, aborts, hangs and exhaustion are.
# `WALLET_FUZZ_REPLAY_PENDING=1 build/Tests/Fuzz/FuzzReplayTests` replays the pending inputs too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 2 ]; then
  sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
name="$1"
seconds="$2"
shift 2
if [ ! -d "$root/Tests/Fuzz/$name/corpus" ]; then
  echo "fuzz.sh: no fuzz target '$name' (no Tests/Fuzz/$name/corpus)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: needs clang and its libFuzzer runtime (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi
build="${WALLET_FUZZ_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWALLET_FUZZ=ON -DWALLET_BUILD_BENCHMARKS=OFF -DWALLET_DEBUG_LEVEL=1
fi
cmake --build "$build" --parallel "${WALLET_JOBS:-$(nproc)}" --target "fuzz_$name"

found="$build/corpus/$name"
failures="$build/crashes/$name"
mkdir -p "$found" "$failures"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Stored data and replies are small; inputs up to 64 KB reach every size-dependent path. Ten seconds on one
# input, or 2 GB of memory, is already a failure (a hostile file must not stall or exhaust the app).
"$build/Tests/Fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$failures/" -print_final_stats=1 "$@" "$found" "$root/Tests/Fuzz/$name/corpus"
