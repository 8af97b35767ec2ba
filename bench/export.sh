#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The report (--report, PDF) and the CSV export (--export-csv) of a person with
# 1,000, 10,000 and 100,000 stored trainings: wall time and peak memory of each,
# beside the same run for a person with one training (run in turn, medians), and
# the time per 1,000 trainings, which stays flat when the time grows linearly.
#
#   bench/export.sh [--build DIR] [--runs N]
#
# DIR is a Release build with the benchmarks (made here when missing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common/display.sh
. "$here/bench/common/display.sh"
build="$here/build/bench"
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: bench/export.sh [--build DIR] [--runs N]" >&2; exit 2 ;;
  esac
done
if [ ! -x "$build/bin/tivorn-host" ] || [ ! -x "$build/bin/HistoryBench" ]; then
  build_bench "$build" tivorn-host tivorn_host_chart HistoryBench
fi
bin="$build/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
person="Łucja Bąk"

# "seconds kB" of one run of the host with the given arguments.
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$bin/tivorn-host" "$@" >/dev/null 2>&1
  tail -n 1 "$work/time"
}
export XDG_RUNTIME_DIR="$work"

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

"$bin/HistoryBench" --make-store "$work/1.sqlite" 1 >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs"
printf "%-8s %9s %7s %9s %9s %10s %11s\n" what trainings "s" "peak MB" "base MB" "+MB" "ms/1000"
for count in 1000 10000 100000; do
  "$bin/HistoryBench" --make-store "$work/$count.sqlite" "$count" >/dev/null
  for what in report csv; do
    for i in $(seq 1 "$runs"); do
      for store in "$count" 1; do
        if [ "$what" = report ]; then
          measure --data "$work/$store.sqlite" --report "$person" "$work/out.pdf"
        else
          measure --data "$work/$store.sqlite" --export-csv "$person" "$work/out.csv"
        fi
      done | paste -sd' '
    done >"$work/pairs"
    s=$(cut -d' ' -f1 "$work/pairs" | median)
    peak=$(cut -d' ' -f2 "$work/pairs" | median)
    base=$(cut -d' ' -f4 "$work/pairs" | median)
    base_s=$(cut -d' ' -f3 "$work/pairs" | median)
    awk -v w="$what" -v n="$count" -v s="$s" -v s0="$base_s" -v p="$peak" -v b="$base" 'BEGIN {
      printf "%-8s %9d %7.2f %9.1f %9.1f %10.1f %11.1f\n", w, n, s, p / 1024, b / 1024, (p - b) / 1024, 1000 * (s - s0) / n * 1000 }'
  done
done
echo "aim: +MB at most 20 at 100,000 trainings; ms/1000 flat from 10,000 on (linear time)"
