#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each one for a while on its seed corpus and its kept findings.
#
#   fuzz/run.sh [--seconds N] [--archive FILE] [--build DIR] [TARGET...]
#
# Seeds come from a built archive (the demo archive of a normal build; without
# --archive the fuzz build makes its own). New inputs go to DIR/corpus/<target>,
# crashes to DIR/artifacts/. Exits non-zero when any target finds a fault.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=30
archive=
build="$here/build/fuzz"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --archive) archive=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  # The targets the fuzz build makes, one a line (fuzz/CMakeLists.txt reads them too).
  mapfile -t targets < "$here/fuzz/targets"
fi

jobs=${TIVORN_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIVORN_FUZZ=ON -DTIVORN_TESTS=OFF -DTIVORN_BENCH=OFF >/dev/null
if [ -z "$archive" ]; then
  cmake --build "$build" -j "$jobs" --target fuzz_targets demo_archive
  archive="$build/bin/qel_Tivorn.dat"
else
  cmake --build "$build" -j "$jobs" --target fuzz_targets
fi

seeds="$build/seeds"
rm -rf "$seeds"
"$build/bin/FuzzSeeds" "$archive" "$seeds"

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts"
status=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  kept="$here/fuzz/corpus/$t"
  mkdir -p "$corpus" "$seeds/$t" "$kept"
  log="$build/artifacts/$t.log"
  echo "fuzz: $t for ${seconds}s"
  if "$build/bin/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
       "$corpus" "$seeds/$t" "$kept" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 60 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  feat=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  summary+=("$(printf '%-24s %-7s executions %-10s cov %-6s ft %s' "$t" "$result" "${runs:-?}" "${cov:-?}" "${feat:-?}")")
done
printf '%s\n' "${summary[@]}"
exit $status
