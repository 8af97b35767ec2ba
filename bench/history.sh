#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A person with 100, 1,000, 10,000 and 100,000 stored trainings: the host's
# start with --start to the exercise window's first paint and its peak memory
# over a short training, each beside the same run with one stored training
# (started in turn);
# then the Historia page shown once, its peak memory beside a history of one;
# then HistoryBench (the Historia page's first showing, the end of a training)
# on the file and on a throwaway PostgreSQL server.
# On a virtual X server (xvfb-run, 1920x1080) when there is one, else on Qt's
# offscreen platform.
#
#   bench/history.sh [--build DIR] [--runs N]
#
# DIR is a Release build with the benchmarks (made here when missing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common/display.sh
. "$here/bench/common/display.sh"
build="$here/build/bench"
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "usage: bench/history.sh [--build DIR] [--runs N]" >&2; exit 2 ;;
  esac
done

if [ -z "${inside:-}" ]; then
  if [ ! -x "$build/bin/tivorn-host" ] || [ ! -x "$build/bin/HistoryBench" ]; then
    build_bench "$build" tivorn-host tivorn demo_archive FirstPaintProbe HistoryBench
  fi
  args=(--build "$build" --runs "$runs" --inside)
  rerun_on_display "${args[@]}"
fi

bin="$build/bin"
probe=$(find "$build" -name 'libFirstPaintProbe.so' | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The store of `count` trainings, made once; every run gets a copy of its own, as
# a training adds one.
store() {
  local file="$work/stored-$1.sqlite"
  [ -f "$file" ] || "$bin/HistoryBench" --make-store "$file" "$1" >/dev/null
  cp "$file" "$work/run.sqlite"
  rm -f "$work/run.sqlite.journal"
  echo "$work/run.sqlite"
}

# "milliseconds kB": the start to the exercise window's first paint, and the
# peak memory of a training closed a second after it.
run() {
  local data ms
  data=$(store "$1")
  ms=$(first_paint TForm "$bin/tivorn-host" --data "$data" --start --quit-after)
  data=$(store "$1")
  echo "$ms $(peak "$bin/tivorn-host" --data "$data" --start --quit-after --close-after 1000)"
}

echo "platform: ${QT_QPA_PLATFORM}, medians of ${runs} pairs (with N trainings, then with one), load $(cut -d' ' -f1-3 /proc/loadavg)"
for count in 100 1000 10000 100000; do
  for i in $(seq 0 "$runs"); do
    with=$(run "$count")
    without=$(run 1)
    # The first pair only warms the caches.
    if [ "$i" -gt 0 ]; then echo "$with $without"; fi
  done | awk -v n="$count" "$awk_median"'
    { ms[NR] = $1; kb[NR] = $2; ms0[NR] = $3; kb0[NR] = $4; r[NR] = $1 / $3; d[NR] = $2 - $4 }
    END {
      printf "%6d trainings  start %.1f ms, one %.1f ms, ratio %.2f  |  peak RSS %d kB, one %d kB, +%.1f MB\n",
        n, median(ms, NR), median(ms0, NR), median(r, NR), median(kb, NR), median(kb0, NR),
        median(d, NR) / 1024
    }'
done
echo "Historia shown once (the table and the chart drawn), peak memory against a history of one, medians of ${runs}"
for count in 1000 10000 100000; do
  for i in $(seq 1 "$runs"); do
    with=$(peak "$bin/HistoryBench" --show "$(store "$count")")
    without=$(peak "$bin/HistoryBench" --show "$(store 1)")
    echo "$with $without"
  done | awk -v n="$count" "$awk_median"'
    { kb[NR] = $1; kb0[NR] = $2; d[NR] = $1 - $2 }
    END { printf "%6d trainings  peak RSS %d kB, one %d kB, +%.1f MB (aim: +10 MB)\n",
      n, median(kb, NR), median(kb0, NR), median(d, NR) / 1024 }'
done

# The benchmarks on a file and on a throwaway PostgreSQL server of this machine.
pg=$(mktemp -d "${TMPDIR:-/tmp}/tivorn-bench-pg.XXXXXX")
chmod 755 "$pg"
trap '"$here/scripts/pg-cluster" stop "$pg/server" >/dev/null 2>&1 || true; rm -rf "$pg" "$work"' EXIT
if eval "$("$here/scripts/pg-cluster" start "$pg/server" TIVORN_TEST_PG)"; then
  export PGPASSFILE=$TIVORN_TEST_PG_PASSFILE
fi
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
"$bin/HistoryBench" --benchmark_filter="${HISTORY_BENCH_FILTER:-.}" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>&1 |
  grep -v propagateSizeHints
