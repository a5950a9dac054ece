#!/usr/bin/env bash
# Configures (once) and builds one build directory. Usage: build.sh [DIR] [extra cmake args...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
"$root/scripts/deps.sh"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${PAVENO_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$dir"
