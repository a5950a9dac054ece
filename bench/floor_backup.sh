#!/bin/sh
# The floor a backup is held to, with tools everyone has: each of the three declaration tables
# written as CSV by sqlite3, then the three zipped at the fastest level. Compare it with
# `paveno-cli --data DIR backup OUT.bkp` on the same folder as whole processes (processor time,
# runs taken in turn).
# Usage: floor_backup.sh PAVENO.DB OUT.zip
set -eu
db=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for table in BD8Resp BD8Emp BD8Vinc; do
  sqlite3 -csv -header "$db" "select * from $table" >"$work/$table.csv"
done
rm -f "$out"
zip -q -1 -j "$out" "$work"/BD8Resp.csv "$work"/BD8Emp.csv "$work"/BD8Vinc.csv
