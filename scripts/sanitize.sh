#!/usr/bin/env bash
# Builds the libraries and tests with AddressSanitizer and UndefinedBehaviorSanitizer (gcc's) into
# build-sanitize/ (or $WALLET_SANITIZE_DIR) and runs every test under them. Arguments go to ctest:
# `-L quick` runs the quick subset, `-R Foundation` one program. A memory error, leak or undefined
# behaviour fails the test that met it; the leak reports of one-time allocations inside third-party
# libraries are suppressed by name in scripts/sanitize-suppressions.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WALLET_BUILD_DIR="${WALLET_SANITIZE_DIR:-$root/build-sanitize}"
# Line tables are enough for the reports' stack traces; benchmarks mean nothing under a sanitizer.
export WALLET_CMAKE_ARGS="-DWALLET_SANITIZE=address,undefined -DWALLET_BUILD_BENCHMARKS=OFF \
-DWALLET_DEBUG_LEVEL=1 ${WALLET_CMAKE_ARGS:-}"
# The system libraries have no frame pointers, so allocation stacks are unwound the slow, exact way
# (the suite takes about four times as long): leak reports then reach the project's caller, and a
# suppression can name the library function that keeps the memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1:\
strict_init_order=1:detect_stack_use_after_return=1}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/sanitize-ubsan-suppressions.txt\
${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec bash "$root/scripts/test.sh" "$@"
