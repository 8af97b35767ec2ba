# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmark scripts (with `here` the project's folder; the
# measuring functions also want `work`, a scratch folder, and first_paint
# `probe`, the first-paint probe library).

# Builds the targets named in the Release build $1 with the benchmarks.
build_bench() {
  local build=$1
  shift
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIVORN_TESTS=OFF -DTIVORN_BENCH=ON >/dev/null
  cmake --build "$build" -j 4 --target "$@"
}

# Runs the calling script again with these arguments on a virtual X server
# (xvfb-run, 1920x1080) when there is one, else on Qt's offscreen platform.
rerun_on_display() {
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb "$0" "$@"
  fi
  QT_QPA_PLATFORM=offscreen exec "$0" "$@"
}

# Peak RSS in kB of a whole run.
peak() {
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/rss"
}

# Milliseconds from the exec to the first paint of a window of class $1.
first_paint() {
  local class=$1
  shift
  rm -f "$work/probe"
  TIVORN_PROBE_T0=$(date +%s%3N) TIVORN_PROBE_OUT="$work/probe" TIVORN_PROBE_EXIT=1 \
    TIVORN_PROBE_CLASS=$class LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 || true
  sed -n 's/^first_paint_ms //p' "$work/probe"
}

# An awk function, median(a, n), of the first n values of array a (sorts a).
# shellcheck disable=SC2034 # used by the scripts that source this file
awk_median='
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
      t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }'
