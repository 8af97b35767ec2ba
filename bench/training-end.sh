#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of a training as a person waits for it (TrainingEndBench): the host's
# session and window as tivorn-host makes them, over the real module and the
# demo content, a five-minute training run on the module's clock to its end,
# timed from the tick that ends it to the host window's last paint confirmed on
# the X server by a round trip. With 1,000, 10,000 and 100,000 stored trainings,
# the Historia page never shown or shown before each training, on a SQLite file
# and on a throwaway PostgreSQL server on this machine (scripts/pg-cluster), on
# every processor and on processors 0 and 1 only. Under a virtual X server
# (xvfb-run, 1920x1080) when there is one, else offscreen.
#
#   bench/training-end.sh [--build DIR] [--rounds N]
#
# Each round is a process of its own with seven trainings, on a fresh copy of
# the store; per case it prints the median of the rounds' medians, the least
# and greatest single wait, the first training after the start (median), the
# tick to the host's code handing back to the event loop, the host window's
# paint events, the load average and the aim (20 ms).
#
# Not measured: the X server's copy to a screen (a virtual server has none) and
# a compositor or window manager (none runs here: no frame is drawn, no focus
# is handed over by one); a person's input before the training; sound (the
# module's sounds go to a recording sink, as in the other benchmarks).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common/display.sh
. "$here/bench/common/display.sh"
build="$here/build/bench"
rounds=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "usage: bench/training-end.sh [--build DIR] [--rounds N]" >&2; exit 2 ;;
  esac
done

if [ -z "${inside:-}" ]; then
  if [ ! -x "$build/bin/TrainingEndBench" ]; then
    build_bench "$build" TrainingEndBench tivorn demo_archive tivorn_host_chart
  fi
  rerun_on_display --build "$build" --rounds "$rounds" --inside
fi

bench="$build/bin/TrainingEndBench"
work=$(mktemp -d "${TMPDIR:-/tmp}/tivorn-end.XXXXXX")
chmod 755 "$work"
server=
cleanup() {
  if [ -n "$server" ]; then "$here/scripts/pg-cluster" stop "$work/server" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
if "$here/scripts/pg-cluster" start "$work/server" TIVORN_END_PG >"$work/pg.env" 2>"$work/pg.log"; then
  # shellcheck disable=SC1091
  . "$work/pg.env"
  export PGPASSFILE=$TIVORN_END_PG_PASSFILE
  server=$TIVORN_END_PG_URL
  psql=$(command -v psql || ls -d /usr/lib/postgresql/*/bin/psql | sort -V | tail -n 1)
else
  echo "no PostgreSQL server ($(tail -n 1 "$work/pg.log")): the file only"
fi

# SQL on the server's maintenance database.
on_server() {
  PGOPTIONS="-c client_min_messages=warning" "$psql" -q "$server/postgres" "$@" >/dev/null
}

counts=(1000 10000 100000)
for n in "${counts[@]}"; do
  "$bench" --make-store "$work/stored-$n.sqlite" "$n" 2>/dev/null
  if [ -n "$server" ]; then
    on_server -c "CREATE DATABASE stored_$n"
    "$bench" --make-store "$server/stored_$n" "$n" 2>/dev/null
  fi
done

# A fresh copy of the store of $2 trainings on engine $1; prints its location.
fresh() {
  if [ "$1" = sqlite ]; then
    cp "$work/stored-$2.sqlite" "$work/run.sqlite"
    echo "$work/run.sqlite"
  else
    on_server -c "DROP DATABASE IF EXISTS run" -c "CREATE DATABASE run TEMPLATE stored_$2"
    echo "$server/run"
  fi
}

# The value of counter $1 in Google Benchmark's console line.
counter() {
  grep -o " $1=[0-9.e+-]*" | head -n 1 | cut -d= -f2
}

# One round: engine $1, trainings $2, mode $3 (plain or history), processors $4
# (empty: all); prints "median min max first back paints".
round() {
  local store out args=()
  store=$(fresh "$1" "$2")
  [ "$3" = history ] && args=(--history)
  if [ -n "$4" ]; then
    out=$(taskset -c "$4" "$bench" --store "$store" "${args[@]}" 2>/dev/null | grep '^TrainingEnd/')
  else
    out=$("$bench" --store "$store" "${args[@]}" 2>/dev/null | grep '^TrainingEnd/')
  fi
  [ -n "$out" ] || { echo "TrainingEndBench failed on $store" >&2; return 1; }
  echo "$(counter wall_ms <<<"$out") $(counter wall_min <<<"$out") $(counter wall_max <<<"$out")" \
    "$(counter first_ms <<<"$out") $(counter back_ms <<<"$out") $(counter paints <<<"$out")"
}

summary="$awk_median"'
  { m[NR] = $1; f[NR] = $4; b[NR] = $5; p = $6
    if (NR == 1 || $2 < lo) lo = $2
    if (NR == 1 || $3 > hi) hi = $3 }
  END {
    mm = median(m, NR)
    printf "%-10s %7d  %-8s %6.1f ms (%5.1f-%5.1f)  first %5.1f  back %5.1f  %3d paints  %s\n",
      engine, n, mode, mm, lo, hi, median(f, NR), median(b, NR), p, mm <= 20 ? "<= 20 ms" : "OVER 20 ms"
  }'

engines=(sqlite)
[ -n "$server" ] && engines+=(postgresql)
cpu_sets=("")
[ "$(nproc)" -ge 2 ] && cpu_sets+=("0,1")
echo "platform ${QT_QPA_PLATFORM}, $(nproc) processors, ${rounds} rounds of 7 trainings a case, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "aim: <= 20 ms from the training's last tick to the host window painted"
for cpus in "${cpu_sets[@]}"; do
  echo " processors ${cpus:-all}:"
  for engine in "${engines[@]}"; do
    for n in "${counts[@]}"; do
      for mode in plain history; do
        # The first round only warms the caches.
        for i in $(seq 0 "$rounds"); do
          line=$(round "$engine" "$n" "$mode" "$cpus")
          if [ "$i" -gt 0 ]; then echo "$line"; fi
        done | awk -v engine="$engine" -v n="$n" -v mode="$mode" "$summary"
      done
    done
  done
  echo " load $(cut -d' ' -f1-3 /proc/loadavg)"
done
