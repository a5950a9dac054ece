#!/usr/bin/env bash
# Builds Paveno and starts the desktop program on the data folder laid out by the build.
# Without a display it starts under a virtual one (Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$root/build/paveno"
fi
exec "$root/build/paveno"
