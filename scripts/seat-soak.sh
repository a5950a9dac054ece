#!/usr/bin/env bash
# Kills a seat with SIGKILL in the middle of its saves, again and again, on a throwaway office
# server, then checks that nothing was left half done: every establishment's link counters are the
# count of its links (a link saved without its counter, or the reverse, would show), and no hold
# of a dead seat is still believed. Run by hand; prints the counts.
# Usage: scripts/seat-soak.sh [KILLS]   (needs a built tree in build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-50}"
if [ -z "${PAVENO_TEST_PG:-}" ]; then exec "$root/scripts/pg-test-cluster.sh" "$0" "$@"; fi
worker="$root/build/tests/paveno_seatworker"
cli="$root/build/paveno-cli"
[ -x "$worker" ] || { echo "build paveno_seatworker first (ninja -C build paveno_seatworker)" >&2; exit 1; }

db="paveno_soak_$$"
psql "$PAVENO_TEST_PG" -qc "create database $db" >/dev/null
conn="$PAVENO_TEST_PG dbname=$db"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cp "$root/build/dados/referencia.db" "$data/"  # a seat's folder: its reference lists
"$cli" --data "$data" office connect "$conn" >/dev/null
for n in 1 2 3; do
  psql "$conn" -qc "insert into paveno.bd8emp (anbase, cocgcceiestabelecimento, nuprefixoestabelecimento,
    nuvinculosestabelecimento, nuestrangeirosestabelec) values ('2008', '1122233300018$n', '00', '000000', '00000')"
done

for ((k = 1; k <= kills; k++)); do
  PAVENO_POSTO="soak $k" nice -n 19 "$worker" "$conn" $((k % 90 + 1)) 100000 >/dev/null &
  pid=$!
  sleep "0.$((RANDOM % 40 + 5))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done

links="$(psql "$conn" -tAc "select count(*) from paveno.bd8vinc")"
wrong="$(psql "$conn" -tAc "select count(*) from paveno.bd8emp e where e.nuvinculosestabelecimento::int <>
  (select count(*) from paveno.bd8vinc v where v.anbase = e.anbase and v.cocgcceiestabelecimento =
   e.cocgcceiestabelecimento and v.nuprefixoestabelecimento = e.nuprefixoestabelecimento)
  or e.nuestrangeirosestabelec::int <> (select count(*) from paveno.bd8vinc v where v.anbase = e.anbase and
   v.cocgcceiestabelecimento = e.cocgcceiestabelecimento and v.nuprefixoestabelecimento =
   e.nuprefixoestabelecimento and v.conacionalidade <> '10')")"
held="$(psql "$conn" -tAc "select count(*) from paveno.em_uso e join pg_locks l on l.pid = e.pid and
  l.locktype = 'advisory' and l.granted")"
psql "$PAVENO_TEST_PG" -qc "drop database $db with (force)" >/dev/null
echo "kills: $kills  links saved: $links  establishments with wrong counters: $wrong  holds left: $held"
[ "$wrong" -eq 0 ] && [ "$held" -eq 0 ]
