#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each for a while, so that they keep
# building and keep passing. CI runs every target for a minute; run them longer by hand:
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]      (default: 60 s, every target)
# Each target grows its own corpus in build-fuzz/corpus/<target>, starting from the seeds kept in
# the repository; an input that breaks a target is written to build-fuzz/artifacts/ and the
# script fails, naming it. Replay one with: build-fuzz/fuzz/<target> <file>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_analise fuzz_restore fuzz_verify fuzz_reflist fuzz_import)
dir="${PAVENO_FUZZ_BUILD:-$root/build-fuzz}"

"$root/scripts/deps.sh" clang libclang-rt-dev

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DPAVENO_FUZZ=ON -DPAVENO_SANITIZE=ON \
    -DPAVENO_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$dir" --target "${targets[@]}"

# The seeds of each target: the repository's own files of that kind.
seeds() {
  case "$1" in
    fuzz_analise) echo "$root/tests/analysis/corpus" ;;
    *) echo "$root/fuzz/corpus/$1" ;;
  esac
}

mkdir -p "$dir/artifacts"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
  corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: $seconds s"
  # shellcheck disable=SC2046
  if ! "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$t-" "$corpus" $(seeds "$t") 2>"$dir/$t.log"; then
    tail -n 60 "$dir/$t.log" >&2
    echo "$t failed; the input is in $dir/artifacts/" >&2
    exit 1
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|cov: " "$dir/$t.log" | tail -n 3
done
