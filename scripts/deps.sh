#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (PostgreSQL and its Qt driver for
# the office server tests), when any is missing; packages named
# as arguments are wanted too (the fuzz build's clang, the package check's lintian).
# Usage: deps.sh [PACKAGE...]
set -euo pipefail
packages=("$@" cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
          libqt6opengl6-dev libgl-dev libsqlite3-dev zlib1g-dev libzip-dev fonts-dejavu-core xvfb xauth
          qt6-translations-l10n dpkg-dev postgresql libqt6sql6-psql libpq-dev libssl-dev openssl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
