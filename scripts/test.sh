#!/usr/bin/env bash
# Builds Paveno and runs every test (offscreen, no display needed).
# With --sanitize it uses a second build directory under AddressSanitizer and UBSan.
# The office tests run against a throwaway PostgreSQL server (scripts/pg-test-cluster.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  extra=(-DPAVENO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
fi
"$root/scripts/build.sh" "$dir" "${extra[@]}"
export QT_QPA_PLATFORM=offscreen
"$root/scripts/pg-test-cluster.sh" ctest --test-dir "$dir" --output-on-failure -j2 --timeout 1500
