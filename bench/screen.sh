#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new screen of the exercise window as a person waits for it, beside its
# floor (StartScreenBench: the tick that ends the blank between two screens to
# the last paint on the display, against a plain window that decodes the same
# four pictures, smooth-scales them into their places and paints once), the two
# run in turn in processes of their own; then a screen of four camera
# photographs beside the slowest of its pictures decoded alone. Under a virtual
# X server (1920x1080) and offscreen, on every processor and, when the machine
# has them, on processors 0 and 1 only.
#
#   bench/screen.sh [--build DIR] [--rounds N]
#
# Prints per side the median of the rounds' medians and the rounds' range, the
# median ratio with its range, the paint events per screen and the load average.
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

# One run of benchmark $2 (on processors $1, or all), printing "wall paints".
run() {
  local cpus=$1 name=$2 out
  if [ -n "$cpus" ]; then
    out=$(taskset -c "$cpus" "$bench" --benchmark_filter="$name" 2>/dev/null)
  else
    out=$("$bench" --benchmark_filter="$name" 2>/dev/null)
  fi
  echo "$(counter "$name" wall_ms <<<"$out") $(counter "$name" paints <<<"$out")"
}

summary='
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
      t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { a[NR] = $1; b[NR] = $3; r[NR] = $1 / $3; pa = $2; pb = $4 }
  END {
    ma = median(a, NR); lo_a = a[1]; hi_a = a[NR]
    mb = median(b, NR); lo_b = b[1]; hi_b = b[NR]
    mr = median(r, NR)
    printf "  %s %.2f ms (%.2f-%.2f), %g paint events\n", A, ma, lo_a, hi_a, pa
    printf "  %s %.2f ms (%.2f-%.2f), %g paint events\n", B, mb, lo_b, hi_b, pb
    printf "  ratio %.2f (%.2f-%.2f), %d rounds\n", mr, r[1], r[NR], NR
  }'

# The screen against its floor, `rounds` pairs on processors $1 (or all).
pairs() {
  local cpus=$1 i
  for i in $(seq 1 "$rounds"); do
    echo "$(run "$cpus" BM_ScreenFromTheTick/demo) $(run "$cpus" BM_ScreenFloor/demo)"
  done | awk -v A="new screen, tick to painted:" -v B="floor, decode + scale + paint:" "$summary"
}

# The photo screen and the slowest of its pictures decoded alone, in one process.
photos() {
  local cpus=$1 out
  if [ -n "$cpus" ]; then
    out=$(taskset -c "$cpus" "$bench" --benchmark_filter=BM_ScreenFromTheTick/photos 2>/dev/null)
  else
    out=$("$bench" --benchmark_filter=BM_ScreenFromTheTick/photos 2>/dev/null)
  fi
  local f=BM_ScreenFromTheTick
  printf "  photo screen %s ms (%s-%s), slowest picture alone %s ms (%s-%s), ratio %s, peak %s MB\n" \
    "$(counter $f wall_ms <<<"$out")" "$(counter $f wall_min <<<"$out")" \
    "$(counter $f wall_max <<<"$out")" "$(counter $f slowest_decode_ms <<<"$out")" \
    "$(counter $f slowest_decode_min <<<"$out")" "$(counter $f slowest_decode_max <<<"$out")" \
    "$(counter $f vs_slowest <<<"$out")" "$(counter $f peak_rss_mb <<<"$out")"
}

echo "platform ${QT_QPA_PLATFORM}, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo " all processors:"
pairs ""
photos ""
if [ "$(nproc)" -ge 2 ]; then
  echo " processors 0,1:"
  pairs 0,1
  photos 0,1
fi
echo " load afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
