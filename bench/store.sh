#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The store benchmark on both engines: a throwaway PostgreSQL server on this
# machine (scripts/pg-cluster), the benchmark, and the server stopped again.
#   bench/store.sh [BUILD] [NAMEBench]   (default build/test and StoreBench; extra Google
#                                          Benchmark options after them)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/test}
shift || true
pg=$(mktemp -d "${TMPDIR:-/tmp}/tivorn-bench-pg.XXXXXX")
chmod 755 "$pg"
trap '"$here/scripts/pg-cluster" stop "$pg/server" || true; rm -rf "$pg"' EXIT
eval "$("$here/scripts/pg-cluster" start "$pg/server" TIVORN_TEST_PG)"
export PGPASSFILE=$TIVORN_TEST_PG_PASSFILE
bench=StoreBench
if [ $# -gt 0 ] && [[ $1 == *Bench ]]; then bench=$1; shift; fi
"$build/bin/$bench" "$@"
