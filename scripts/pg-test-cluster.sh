#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server: a new cluster in a temporary folder, owned
# by an unprivileged user, listening only on a Unix socket in that folder (no TCP port at all),
# stopped and removed when the command ends, whatever way it ends. The command finds the server
# in PAVENO_TEST_PG, a libpq connection string; the office tests make their own databases in it.
#
# With --tls the cluster also listens on 127.0.0.1 (a free port) with TLS, under a certificate of
# a CA made for it: only the role paveno_tls may come in that way, over TLS and with its password
# (in a password file of the cluster's folder); the command finds the connection string in
# PAVENO_TEST_PG_TLS (sslmode=verify-full against the CA) and the password file in
# PAVENO_TEST_PG_TLS_PASSFILE.
# Usage: pg-test-cluster.sh [--tls] COMMAND [ARG...]
set -euo pipefail
tls=0
if [ "${1:-}" = "--tls" ]; then
  tls=1
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--tls] COMMAND [ARG...]" >&2; exit 2; }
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
port=5432
options="-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=60"
if [ "$tls" -eq 1 ]; then
  # initdb's own lines trust every local TCP client: the cluster's rules are written whole.
  "${as[@]}" sh -c "printf '%s\n' 'local all paveno_senha scram-sha-256' 'local all all trust' \
    'hostssl all paveno_tls 127.0.0.1/32 scram-sha-256' > '$dir/data/pg_hba.conf'"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Paveno test CA" \
    -keyout "$dir/ca.key" -out "$dir/ca.crt" >/dev/null 2>&1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$dir/server.key" -out "$dir/server.csr" \
    >/dev/null 2>&1
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >"$dir/san.ext"
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial -days 2 \
    -extfile "$dir/san.ext" -out "$dir/server.crt" >/dev/null 2>&1
  install -m 600 "$dir/server.key" "$dir/data/server.key"
  install -m 644 "$dir/server.crt" "$dir/data/server.crt"
  [ "$(id -u)" -eq 0 ] && chown "$owner" "$dir/data/server.key" "$dir/data/server.crt"
  rm -f "$dir/ca.key" "$dir/server.key"
  # A port nobody listens on (bash's own /dev/tcp asks).
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
  done
  options="$options -c port=$port -c listen_addresses='127.0.0.1' -c ssl=on"
fi
"${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
started=1

export PAVENO_TEST_PG="host=$dir port=$port user=$owner dbname=postgres"
if [ "$tls" -eq 1 ]; then
  password="$(openssl rand -hex 16)"
  psql "$PAVENO_TEST_PG" -qc "create role paveno_tls login superuser password '$password'" >/dev/null
  install -m 600 /dev/null "$dir/pgpass"
  printf 'localhost:%s:*:paveno_tls:%s\n' "$port" "$password" >"$dir/pgpass"
  export PAVENO_TEST_PG_TLS="host=localhost port=$port user=paveno_tls sslmode=verify-full sslrootcert=$dir/ca.crt"
  export PAVENO_TEST_PG_TLS_PASSFILE="$dir/pgpass"
fi
# pg_ctl on this cluster, as its owner, for the tests that stop, start or restart the server under
# the seats (append "-m fast -w restart", say). A test that does so runs beside a cluster of its own.
export PAVENO_TEST_PG_CTL="${as[*]} $bin/pg_ctl -D $dir/data -l $dir/server.log -o \"$options\""
echo "PostgreSQL test server in $dir"
set +e
"$@"
status=$?
set -e
exit "$status"
