#!/usr/bin/env bash
# Peak resident memory, start-up time and idle CPU of tivorn-host running a
# training with the demo content, next to a minimal Qt Widgets program that
# shows one empty maximized window. Both run on the same display: a virtual X
# server (xvfb-run, 1920x1080) when there is one, else Qt's offscreen platform.
#
#   bench/memory.sh [--build DIR] [--seconds N] [--runs N]
#
# DIR is a Release build with the benchmarks (made here when missing).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/bench"
seconds=20
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "usage: bench/memory.sh [--build DIR] [--seconds N] [--runs N]" >&2; exit 2 ;;
  esac
done

if [ -z "${inside:-}" ]; then
  if [ ! -x "$build/bin/tivorn-host" ] || [ ! -x "$build/bin/MinimalWindow" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTIVORN_TESTS=OFF -DTIVORN_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target tivorn-host tivorn demo_archive MinimalWindow FirstPaintProbe
  fi
  args=(--build "$build" --seconds "$seconds" --runs "$runs" --inside)
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb "$0" "${args[@]}"
  fi
  QT_QPA_PLATFORM=offscreen exec "$0" "${args[@]}"
fi

bin="$build/bin"
probe=$(find "$build" -name 'libFirstPaintProbe.so' | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# A fresh database each run: a history kept from earlier runs would be measured too.
host=("$bin/tivorn-host" --data "$work/host.sqlite" --start --quit-after --close-after $((seconds * 1000)))
minimal=("$bin/MinimalWindow" $((seconds * 1000)))

# Peak RSS in kB of a whole run.
peak() {
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/rss"
}

# CPU nanoseconds of all threads of a process so far.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d", n}'
}

# CPU milliseconds (all threads) a running process spends between 5 s and 15 s.
idle_cpu() {
  "$@" >/dev/null 2>&1 &
  local pid=$! a b
  sleep 5
  a=$(cpu_ns "$pid")
  sleep 10
  b=$(cpu_ns "$pid")
  wait "$pid" || true
  awk -v a="$a" -v b="$b" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}

# Median milliseconds from the exec to the first paint of a window of class $1
# (the exercise window is the only TForm the host shows).
startup() {
  local class=$1
  shift
  local i
  for i in $(seq 0 "$runs"); do
    rm -f "$work/probe"
    TIVORN_PROBE_T0=$(date +%s%3N) TIVORN_PROBE_OUT="$work/probe" TIVORN_PROBE_EXIT=1 \
      TIVORN_PROBE_CLASS=$class LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 || true
    # The first run only warms the caches.
    if [ "$i" -gt 0 ]; then sed -n 's/^first_paint_ms //p' "$work/probe"; fi
  done | sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "?"}'
}

echo "platform: ${QT_QPA_PLATFORM}, training ${seconds}s, start-up median of ${runs}"
host_kb=$(peak "${host[@]}")
# The host with the module loaded and its content read, before any training.
idle_kb=$(peak "$bin/tivorn-host" --data "$work/idle.sqlite" --quit-after)
min_kb=$(peak "${minimal[@]}")
mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }
echo "peak RSS  tivorn-host ${host_kb} kB  minimal ${min_kb} kB  difference $(mb $((host_kb - min_kb))) MB"
echo "          tivorn-host without a training ${idle_kb} kB: the training adds $(mb $((host_kb - idle_kb))) MB"
host_ms=$(startup TForm "${host[@]}")
min_ms=$(startup QWidget "${minimal[@]}")
echo "start-up  tivorn-host ${host_ms} ms  minimal ${min_ms} ms  ratio $(awk -v a="$host_ms" -v b="$min_ms" 'BEGIN {printf "%.2f", a / b}')"
if [ "$seconds" -ge 16 ]; then
  echo "cpu 5-15s tivorn-host $(idle_cpu "${host[@]}") ms  minimal $(idle_cpu "${minimal[@]}") ms (10 s of a screen waiting for answers)"
fi
