#!/usr/bin/env bash
# Builds the Debian package (build/paveno_2008.02.04_<arch>.deb) and proves that it installs
# without touching this machine: the package is unpacked into a temporary root, where the
# installed programs run as a user with a new home folder, and apt checks that every declared
# dependency resolves here. When lintian is installed (CI installs it: PAVENO_LINTIAN=install),
# the package must pass it without an error or a warning. Usage: package.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
"$root/scripts/build.sh" "$dir"
start=$(date +%s)
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls -t "$dir"/paveno_*.deb | head -n 1)"
echo "package: $deb ($(($(date +%s) - start)) s)"
dpkg-deb --field "$deb" Depends Installed-Size

if [ "${PAVENO_LINTIAN:-}" = "install" ]; then "$root/scripts/deps.sh" lintian; fi
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info "$deb"
  echo "lintian: no error or warning"
else
  echo "lintian not installed: the package was not checked against Debian's policy"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
cli="$("$tmp/root/usr/bin/paveno-cli" --version)"
gui="$("$tmp/root/usr/bin/paveno" --version)"
if [ "$cli" != "$gui" ]; then
  echo "paveno-cli --version says '$cli', paveno --version says '$gui'" >&2
  exit 1
fi
HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" "$tmp/root/usr/bin/paveno-cli" message 0402 >/dev/null
test -f "$tmp/home/.local/share/paveno/dados/paveno.db"
echo "installed into a temporary root: paveno $gui runs"
if command -v apt-get >/dev/null; then
  apt-get install --simulate --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 || {
    cat "$tmp/apt.log" >&2
    exit 1
  }
  echo "apt: every dependency resolves"
fi
