#!/usr/bin/env bash
# Installs a build into a temporary prefix, as `cmake --install` and the .deb lay it out, and runs
# the installed programs as a user with a new home folder would: both report the same version,
# and the first command seeds the user's own data folder from share/paveno/dados.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install_layout: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" || fail "cmake --install failed: $(cat "$tmp/install.log")"
p="$tmp/usr"
for f in bin/paveno bin/paveno-cli share/paveno/dados/referencia.db share/paveno/dados/paveno.db \
  share/paveno/help/index.html share/applications/paveno.desktop \
  share/icons/hicolor/scalable/apps/paveno.svg share/icons/hicolor/48x48/apps/paveno.png \
  share/man/man1/paveno.1.gz share/man/man1/paveno-cli.1.gz share/doc/paveno/copyright \
  share/doc/paveno/changelog.gz; do
  [ -e "$p/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=paveno' "$p/share/applications/paveno.desktop" || fail "the desktop entry does not start paveno"

cli="$("$p/bin/paveno-cli" --version)"
gui="$("$p/bin/paveno" --version)"
[ -n "$cli" ] || fail "paveno-cli --version printed nothing"
[ "$cli" = "$gui" ] || fail "paveno-cli --version says '$cli', paveno --version says '$gui'"

# The manual pages say what the installed programs say of themselves: their version and every
# command of paveno-cli --help.
for page in paveno paveno-cli; do
  gzip -dc "$p/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"Paveno $cli\"" || fail "$page.1 is not of version $cli"
done
commands="$("$p/bin/paveno-cli" --help | awk '/^Comandos:/ { c = 1; next } c && /^  [^ ]/ { print $1 }')"
[ -n "$commands" ] || fail "paveno-cli --help lists no command"
for c in $commands; do
  gzip -dc "$p/share/man/man1/paveno-cli.1.gz" | grep -q "^\\\\fB$c\\\\fR" || fail "paveno-cli.1 lacks the command $c"
done

export HOME="$tmp/home"
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"
"$p/bin/paveno-cli" message 0402 >"$tmp/message.txt" || fail "the installed paveno-cli cannot read its data"
[ -s "$tmp/message.txt" ] || fail "the installed paveno-cli printed no message"
[ -w "$XDG_DATA_HOME/paveno/dados/paveno.db" ] || fail "the user's data folder was not seeded"
[ ! -e "$p/bin/dados" ] || fail "the installed program wrote beside its executable"
echo "installed $cli into $p"
