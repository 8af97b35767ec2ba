#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new screen of the exercise window as a person waits for it, beside its
# floor (StartScreenBench: the tick that ends the blank between two screens to
# the last paint on the display, against a plain window that decodes the same
# four pictures, smooth-scales them into their places and paints once), the two
# run in turn in processes of their own; then screens of four camera
# photographs (6000 x 4000, two baseline and two progressive; about 2 MB a
# file, and camera-sized files of 5 to 7 MB) beside the slowest of its pictures
# decoded alone, and the process's peak memory beside a demo screen's. Under a
# virtual X server (1920x1080) and offscreen, on every processor and, when the
# machine has them, on processors 0 and 1 only.
#
#   bench/screen.sh [--build DIR] [--rounds N]
#
# Prints per side the median of the rounds' medians and the rounds' range, the
# median ratio with its range, the paint events per screen, the peak resident
# memory of the processes (median and range) and the load average.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common/display.sh
. "$here/bench/common/display.sh"
build="$here/build/bench"
rounds=7
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "usage: bench/screen.sh [--build DIR] [--rounds N]" >&2; exit 2 ;;
  esac
done

if [ -z "${inside:-}" ]; then
  if [ ! -x "$build/bin/StartScreenBench" ]; then build_bench "$build" StartScreenBench; fi
  # Camera-sized files: noise of 16 levels, as a sensor gives.
  if [ ! -s "$build/bench/camera_Tivorn.dat" ]; then
    "$build/bin/MakePhotoArchive" "$build/bin/qel_Tivorn.dat" "$build/bench/camera_Tivorn.dat" 16 >&2
  fi
  args=(--build "$build" --rounds "$rounds" --inside)
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb "$0" "${args[@]}"
  fi
  QT_QPA_PLATFORM=offscreen exec "$0" "${args[@]}"
fi

bench="$build/bin/StartScreenBench"
export SDL_AUDIODRIVER=dummy

# The value of counter $2 in Google Benchmark's console line for benchmark $1.
counter() {
  grep "^$1/" | grep -o " $2=[0-9.e+-]*" | head -n 1 | cut -d= -f2
}

# Benchmark $2 run in a process of its own on processors $1 (or all).
bench_out() {
  if [ -n "$1" ]; then
    taskset -c "$1" "$bench" --benchmark_filter="$2" 2>/dev/null
  else
    "$bench" --benchmark_filter="$2" 2>/dev/null
  fi
}

# One run of benchmark $2 (on processors $1, or all), printing "wall paints peak".
run() {
  local name=$2 out
  out=$(bench_out "$1" "$name")
  echo "$(counter "$name" wall_ms <<<"$out") $(counter "$name" paints <<<"$out")" \
    "$(counter "$name" peak_rss_mb <<<"$out")"
}

# Median and range of the numbers on stdin, as "median (least-greatest)" with
# $1 decimals (1 unless given).
spread() {
  sort -g | awk -v d="${1:-1}" '{a[NR] = $1}
    END {m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
         f = "%." d "f"; printf f " (" f "-" f ")", m, a[1], a[NR]}'
}
median() {
  sort -g | awk '{a[NR] = $1} END {print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}

summary='
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
      t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { a[NR] = $1; b[NR] = $4; r[NR] = $1 / $4; pa = $2; pb = $5 }
  END {
    ma = median(a, NR); lo_a = a[1]; hi_a = a[NR]
    mb = median(b, NR); lo_b = b[1]; hi_b = b[NR]
    mr = median(r, NR)
    printf "  %s %.2f ms (%.2f-%.2f), %g paint events\n", A, ma, lo_a, hi_a, pa
    printf "  %s %.2f ms (%.2f-%.2f), %g paint events\n", B, mb, lo_b, hi_b, pb
    printf "  ratio %.2f (%.2f-%.2f), %d rounds\n", mr, r[1], r[NR], NR
  }'

# The screen against its floor, `rounds` pairs on processors $1 (or all); the
# demo screens' peak memory goes to $work/demo_peaks.
pairs() {
  local cpus=$1
  for _ in $(seq 1 "$rounds"); do
    echo "$(run "$cpus" BM_ScreenFromTheTick/demo) $(run "$cpus" BM_ScreenFloor/demo)"
  done | tee "$work/pairs" |
    awk -v A="new screen, tick to painted:" -v B="floor, decode + scale + paint:" "$summary"
  cut -d' ' -f3 "$work/pairs" >"$work/demo_peaks"
}

# Photo screens on processors $1 (or all) from archive $2 (described as $3),
# `rounds` processes of 20 screens each: their medians, the slowest of each
# screen's pictures decoded alone, the ratio, the four decoded one after
# another, and each process's peak memory against the demo screens' of pairs $1.
photos() {
  local cpus=$1 out f=BM_ScreenFromTheTick
  for _ in $(seq 1 "$rounds"); do
    out=$(TIVORN_BENCH_PHOTOS=$2 bench_out "$cpus" "$f/photos")
    echo "$(counter $f wall_ms <<<"$out") $(counter $f slowest_decode_ms <<<"$out")" \
      "$(counter $f vs_slowest <<<"$out") $(counter $f peak_rss_mb <<<"$out")" \
      "$(counter $f serial_decode_ms <<<"$out")"
  done >"$work/photos"
  local demo
  demo=$(median <"$work/demo_peaks")
  echo "  photo screen, $3: $(cut -d' ' -f1 "$work/photos" | spread) ms," \
    "slowest picture alone $(cut -d' ' -f2 "$work/photos" | spread) ms," \
    "ratio $(cut -d' ' -f3 "$work/photos" | spread 2);" \
    "the four one after another $(cut -d' ' -f5 "$work/photos" | spread) ms"
  echo "    peak $(cut -d' ' -f4 "$work/photos" | spread) MB against a demo screen's" \
    "$(spread <"$work/demo_peaks") MB:" \
    "$(cut -d' ' -f4 "$work/photos" | median | awk -v d="$demo" '{printf "%+.1f", $1 - d}') MB"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
archives=("$build/bench/photos_Tivorn.dat" "$build/bench/camera_Tivorn.dat")

echo "platform ${QT_QPA_PLATFORM}, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
for cpus in "" 0,1; do
  if [ -n "$cpus" ] && [ "$(nproc)" -lt 2 ]; then continue; fi
  echo " ${cpus:+processors }${cpus:-all processors}:"
  pairs "$cpus"
  photos "$cpus" "${archives[0]}" "2 MB files"
  photos "$cpus" "${archives[1]}" "camera-sized files"
done
echo " load afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
