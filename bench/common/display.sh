# Sourced by the benchmark scripts (with `here` the project's folder).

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
