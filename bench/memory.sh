#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak resident memory, start-up time and idle CPU of tivorn-host running a
# training with the demo content (its peak over the whole --seconds; 1800 is a
# whole 30-minute training), next to floors on the same display: for memory
# and CPU a minimal Qt Widgets program that shows one empty maximized window, for
# start-up one that shows a full-screen window painting four of the demo's JPEG
# pictures, the two started in turn. The display is a virtual X server
# (xvfb-run, 1920x1080) when there is one, else Qt's offscreen platform.
#
#   bench/memory.sh [--build DIR] [--seconds N] [--runs N] [--startup-only]
#
# --startup-only measures the start-up pairs alone (bench/startup-bus.sh runs
# them with and without a session bus).
#
# DIR is a Release build with the benchmarks (made here when missing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common/display.sh
. "$here/bench/common/display.sh"
build="$here/build/bench"
seconds=20
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --startup-only) startup_only=1; shift ;;
    --inside) inside=1; shift ;;
    *) echo "usage: bench/memory.sh [--build DIR] [--seconds N] [--runs N] [--startup-only]" >&2; exit 2 ;;
  esac
done

if [ -z "${inside:-}" ]; then
  if [ ! -x "$build/bin/tivorn-host" ] || [ ! -x "$build/bin/MinimalWindow" ] ||
    [ ! -x "$build/bin/FourPictureWindow" ]; then
    build_bench "$build" tivorn-host tivorn demo_archive MinimalWindow FourPictureWindow FirstPaintProbe
  fi
  args=(--build "$build" --seconds "$seconds" --runs "$runs" --inside ${startup_only:+--startup-only})
  rerun_on_display "${args[@]}"
fi

bin="$build/bin"
probe=$(find "$build" -name 'libFirstPaintProbe.so' | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# A fresh database each run: a history kept from earlier runs would be measured too.
host=("$bin/tivorn-host" --data "$work/host.sqlite" --start --quit-after --close-after $((seconds * 1000)))
# The minimal window's memory is flat once it has shown: 20 s of it are enough.
minimal=("$bin/MinimalWindow" $(((seconds < 20 ? seconds : 20) * 1000)))
# Four pictures of the demo, as one task screen shows them.
mapfile -t pictures < <(find "$build/content-stage" -name '*.jpg' | sort | head -n 4)
pictures_floor=("$bin/FourPictureWindow" $((seconds * 1000)) "${pictures[@]}")

# CPU nanoseconds of all threads of a process so far.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d", n}'
}

# CPU milliseconds (all threads) a running process spends between 5 s and 15 s;
# then the process is ended.
idle_cpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$! a b
  sleep 5
  a=$(cpu_ns "$pid")
  sleep 10
  b=$(cpu_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" || true
  awk -v a="$a" -v b="$b" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}

# The host's start to the exercise window's first paint (the only TForm it
# shows) and the four-picture floor's, started in turn so that both see the
# same machine; the first pair only warms the caches. Prints the medians of
# each and of the pairs' ratios, with the ratios' range.
startup() {
  local i h f
  for i in $(seq 0 "$runs"); do
    h=$(first_paint TForm "${host[@]}")
    f=$(first_paint QWidget "${pictures_floor[@]}")
    if [ "$i" -gt 0 ] && [ -n "$h" ] && [ -n "$f" ]; then echo "$h $f"; fi
  done | awk "$awk_median"'
    { h[NR] = $1; f[NR] = $2; r[NR] = $1 / $2 }
    END {
      if (!NR) { print "start-up  no first paint measured"; exit }
      mh = median(h, NR); mf = median(f, NR); mr = median(r, NR)
      printf "start-up  tivorn-host %.1f ms  four-picture floor %.1f ms  ratio %.2f (%.2f-%.2f, %d pairs)\n",
        mh, mf, mr, r[1], r[NR], NR
    }'
}

echo "platform: ${QT_QPA_PLATFORM}, training ${seconds}s, start-up median of ${runs} pairs, load $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "${startup_only:-}" ]; then
  startup
  exit 0
fi
host_kb=$(peak "${host[@]}")
# The host with the module loaded and its content read, before any training.
idle_kb=$(peak "$bin/tivorn-host" --data "$work/idle.sqlite" --quit-after)
min_kb=$(peak "${minimal[@]}")
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }
echo "peak RSS  tivorn-host ${host_kb} kB  minimal ${min_kb} kB  difference $(mb $((host_kb - min_kb))) MB"
echo "          tivorn-host without a training ${idle_kb} kB: the training adds $(mb $((host_kb - idle_kb))) MB"
startup
if [ "$seconds" -ge 16 ]; then
  echo "cpu 5-15s tivorn-host $(idle_cpu "${host[@]}") ms  minimal $(idle_cpu "${minimal[@]}") ms (10 s of a screen waiting for answers)"
fi
