#!/usr/bin/env bash
# Runs every benchmark once at a small size, so that none of them rots between the times they
# are used for figures: each must still build, run and exit 0. Measures nothing (the sizes are
# far too small to say anything); the figures come from runs by hand at full size.
# Usage: bench-smoke.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}/bench"
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
folder="$(mktemp -d)"
trap 'rm -rf "$log" "$folder"' EXIT
# A small data folder for the benches that read a declaration as the commands do.
cp "$dir/../dados/referencia.db" "$folder/"
"$dir/paveno-gendecl" "$folder" --establishments 2 --links 500 --faults 50 >/dev/null
runs=(
  "bench_writer 2 200"
  "bench_backup 2000"
  "bench_reports 500 --no-pdf"
  "bench_consistency 2 200 1"
  "bench_analise --links 500"
  "bench_import --links 500 --establishments 2"
  "bench_import --vs-floor --links 2000 --establishments 2 --runs 1"
  "bench_killsoak 2 300 import"
  "bench_linkbatch 500"
  "bench_linkform 500"
  "bench_critics 2000 1"
  "bench_critics 1000 1 $folder --vinculos-da-pasta"
  "bench_startup"
)
for run in "${runs[@]}"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  if ! "$dir"/$run >"$log" 2>&1; then
    cat "$log" >&2
    echo "bench smoke: $run failed" >&2
    exit 1
  fi
  echo "bench smoke: $run ($(( ($(date +%s%N) - start) / 1000000 )) ms)"
done
