#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server: a new cluster in a temporary folder, owned
# by an unprivileged user, listening only on a Unix socket in that folder (no TCP port at all),
# stopped and removed when the command ends, whatever way it ends. The command finds the server
# in PAVENO_TEST_PG, a libpq connection string; the office tests make their own databases in it.
# Usage: pg-test-cluster.sh COMMAND [ARG...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "PostgreSQL server programs not found under /usr/lib/postgresql" >&2; exit 1; }

# The server refuses to run as root: as root (CI), the cluster belongs to Debian's postgres user.
as=()
owner="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  id -u "$owner" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$owner"
  as=(runuser -u "$owner" --)
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/paveno-pg.XXXXXX")"
chmod 700 "$dir"  # the server trusts whoever reaches its socket: only its owner (and root) may
[ "$(id -u)" -eq 0 ] && chown "$owner" "$dir"
started=0
cleanup() {
  if [ "$started" -eq 1 ]; then
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${as[@]}" "$bin/initdb" -D "$dir/data" -U "$owner" --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
# One role must give a password over the socket, so the tests see the server ask for one; every
# other role is trusted as before.
"${as[@]}" sed -i '1i local all paveno_senha scram-sha-256' "$dir/data/pg_hba.conf"
# fsync off: the cluster is thrown away, and the tests would mostly wait on the disk otherwise.
options="-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=60"
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
started=1

export PAVENO_TEST_PG="host=$dir port=5432 user=$owner dbname=postgres"
# pg_ctl on this cluster, as its owner, for the tests that stop, start or restart the server under
# the seats (append "-m fast -w restart", say). A test that does so runs beside a cluster of its own.
export PAVENO_TEST_PG_CTL="${as[*]} $bin/pg_ctl -D $dir/data -l $dir/server.log -o \"$options\""
echo "PostgreSQL test server in $dir"
set +e
"$@"
status=$?
set -e
exit "$status"
