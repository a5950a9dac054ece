#!/usr/bin/env bash
# Kills the office server itself with SIGKILL (the postmaster and every backend, as a crash or the
# out-of-memory killer would) in the middle of changes of many rows, again and again, restarts it
# and checks that each change is either whole or absent: the declaration's rows are exactly those
# before the change or exactly those after it, every establishment's counters are its counts, a
# batch change left one row version for all the links it touched, and no dead seat's hold is still
# believed. The changes: paveno-cli restore and import, and the batch wizards' link type change
# and transfer (through paveno_seatworker). Run by hand, not a ctest; prints the counts.
# The throwaway cluster runs with fsync off: a killed server loses nothing the system has been
# given, so the test is the server's own recovery, not the disk's.
# Usage: scripts/server-soak.sh [KILLS [ESTABLISHMENTS LINKS]]   (needs a built tree in build/;
# run it under nice -n 19 on a shared machine)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-40}"
establishments="${2:-4}"
links="${3:-4000}"
if [ -z "${PAVENO_TEST_PG:-}" ]; then exec "$root/scripts/pg-test-cluster.sh" "$0" "$@"; fi
cli="$root/build/paveno-cli"
worker="$root/build/tests/paveno_seatworker"
gendecl="$root/build/bench/paveno-gendecl"
for p in "$cli" "$worker" "$gendecl"; do
  [ -x "$p" ] || { echo "build $(basename "$p") first (ninja -C build $(basename "$p"))" >&2; exit 1; }
done

# The cluster pg-test-cluster.sh started: its folder is the socket's, its data below it.
dir="$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$PAVENO_TEST_PG")"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
as=()
[ "$(id -u)" -eq 0 ] && as=(runuser -u postgres --)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
db="paveno_soak_$$"
psql "$PAVENO_TEST_PG" -qc "create database $db" >/dev/null
conn="$PAVENO_TEST_PG dbname=$db"
q() { psql "$conn" -tAqc "$1"; }

# The declarations: a full one as an archive and as declaration files, and an empty one.
mkdir "$work/cheia" "$work/vazia" "$work/escritorio" "$work/arquivos"
for f in cheia vazia escritorio; do cp "$root/build/dados/referencia.db" "$work/$f/"; done
"$gendecl" "$work/cheia" --establishments "$establishments" --links "$links" >/dev/null
"$gendecl" "$work/vazia" --establishments 0 --links 0 >/dev/null
"$cli" --data "$work/cheia" backup "$work/cheia.bkp" >/dev/null 2>&1
"$cli" --data "$work/vazia" backup "$work/vazia.bkp" >/dev/null 2>&1
"$cli" --data "$work/cheia" record --date 01032009 --out "$work/arquivos" >/dev/null 2>&1
import_file="$(ls "$work"/arquivos/*.dec | head -n 1)"
"$cli" --data "$work/escritorio" office connect "$conn" >/dev/null

# The declaration's rows, without the row numbers and versions (a restore renumbers them) and
# without what a batch change killed half-way leaves on purpose to be reported: its mark on the
# establishment, and the marked new establishment of a transfer.
fingerprint() {
  local f=""
  for t in bd8resp bd8emp bd8vinc; do
    local left="true"
    [ "$t" = bd8emp ] && left="coalesce(x.inopcaoaberta, '') <> '3'"
    f+="$(q "select count(*) || ':' || coalesce(md5(string_agg(r, '|' order by r)), '-') from
      (select (to_jsonb(x) - 'rowid' - 'nuversao' - 'inopcaoaberta')::text r from paveno.$t x where $left) s") "
  done
  echo "$f"
}
marked_left() { q "select count(*) from paveno.bd8emp where coalesce(inopcaoaberta, '') <> ''"; }
wrong_counters() {
  q "select count(*) from paveno.bd8emp e where e.nuvinculosestabelecimento::int <>
    (select count(*) from paveno.bd8vinc v where v.anbase = e.anbase and v.cocgcceiestabelecimento =
     e.cocgcceiestabelecimento and v.nuprefixoestabelecimento = e.nuprefixoestabelecimento)
    or e.nuestrangeirosestabelec::int <> (select count(*) from paveno.bd8vinc v where v.anbase = e.anbase and
     v.cocgcceiestabelecimento = e.cocgcceiestabelecimento and v.nuprefixoestabelecimento =
     e.nuprefixoestabelecimento and v.conacionalidade <> '10')"
}
# Establishments whose links carry more than one row version: a batch change half-applied.
split_versions() {
  q "select count(*) from (select 1 from paveno.bd8vinc group by anbase, cocgcceiestabelecimento,
    nuprefixoestabelecimento having count(distinct nuversao) > 1) s"
}
believed_holds() {
  q "select count(*) from paveno.em_uso e join pg_locks l on l.pid = e.pid and l.locktype = 'advisory' and l.granted"
}

# The state a change starts from, and the change itself (in the background when asked).
prepare() {
  case "$1" in
    restore | import) "$cli" --data "$work/escritorio" restore "$work/vazia.bkp" >/dev/null 2>&1 ;;
    *) "$cli" --data "$work/escritorio" restore "$work/cheia.bkp" >/dev/null 2>&1 ;;
  esac
}
first_establishment() { q "select cocgcceiestabelecimento || ' ' || nuprefixoestabelecimento from paveno.bd8emp
  order by cocgcceiestabelecimento limit 1"; }
change() {
  case "$1" in
    restore) "$cli" --data "$work/escritorio" restore "$work/cheia.bkp" ;;
    import) "$cli" --data "$work/escritorio" import "$import_file" ;;
    type) # shellcheck disable=SC2046
      "$worker" "$conn" type $(first_establishment) 55 ;;
    transfer) # shellcheck disable=SC2046
      "$worker" "$conn" transfer $(first_establishment) 99888777000100 ;;
  esac
}

server_options="-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=60"
kill_server() {
  local pm
  pm="$(head -n 1 "$dir/data/postmaster.pid")"
  local all=("$pm" $(pgrep -P "$pm" || true))
  kill -9 "${all[@]}" 2>/dev/null || true
  for p in "${all[@]}"; do while kill -0 "$p" 2>/dev/null; do sleep 0.05; done; done
  # (pg_ctl's note that the killed server's pid file is still there is expected here)
  local out
  if ! out="$("${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 120 -o "$server_options" start 2>&1)"
  then
    echo "$out" >&2
    exit 1
  fi
}

# Each change once to its end: the rows after it, and how long it takes (to kill inside it).
changes=(restore import type transfer)
declare -A before after millis
for c in "${changes[@]}"; do
  prepare "$c"
  before[$c]="$(fingerprint)"
  start=$(date +%s%N)
  change "$c" >/dev/null 2>&1 || { echo "$c failed on a running server" >&2; exit 1; }
  millis[$c]=$(((($(date +%s%N) - start) / 1000000)))
  after[$c]="$(fingerprint)"
  [ "${before[$c]}" != "${after[$c]}" ] || { echo "$c changed nothing" >&2; exit 1; }
done
echo "times to the end (ms): restore ${millis[restore]}, import ${millis[import]}, type ${millis[type]}," \
  "transfer ${millis[transfer]}"

declare -A as_before as_after
bad=0
marks=0
for ((k = 1; k <= kills; k++)); do
  c="${changes[$((k % ${#changes[@]}))]}"
  prepare "$c"
  [ "$(fingerprint)" = "${before[$c]}" ] || { echo "round $k: $c did not start from its state" >&2; exit 1; }
  (export PAVENO_POSTO="soak $k"; change "$c") >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the start to a little past the end of an undisturbed run.
  sleep "$(awk -v ms="${millis[$c]}" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * 1.1 * r / 32768 / 1000 }')"
  kill_server
  wait "$pid" 2>/dev/null || true
  now="$(fingerprint)"
  if [ "$now" = "${before[$c]}" ]; then
    as_before[$c]=$((${as_before[$c]:-0} + 1))
  elif [ "$now" = "${after[$c]}" ]; then
    as_after[$c]=$((${as_after[$c]:-0} + 1))
  else
    echo "round $k: $c left rows neither before nor after it" >&2
    bad=$((bad + 1))
  fi
  marks=$((marks + $(marked_left)))
  w="$(wrong_counters)"
  s="$(split_versions)"
  h="$(believed_holds)"
  if [ "$w" -ne 0 ] || [ "$s" -ne 0 ] || [ "$h" -ne 0 ]; then
    echo "round $k: $c left $w wrong counters, $s establishments of split versions, $h holds believed" >&2
    bad=$((bad + 1))
  fi
done

psql "$PAVENO_TEST_PG" -qc "drop database $db with (force)" >/dev/null
echo "server kills: $kills  ($establishments establishments of $links links)"
for c in "${changes[@]}"; do
  echo "  $c: ${as_before[$c]:-0} found as before, ${as_after[$c]:-0} as after"
done
echo "interrupted batch changes left marked (to be reported, as meant): $marks"
echo "rounds with something half-applied or inexact: $bad"
[ "$bad" -eq 0 ]
