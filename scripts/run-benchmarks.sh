#!/bin/sh
# Runs every benchmark program of a build folder.
set -eu
build_dir=${1:?usage: run-benchmarks.sh BUILD_DIR}
found=0
for bench in "$build_dir"/bench/bench_*; do
  [ -x "$bench" ] || continue
  found=1
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
[ "$found" -eq 1 ] || echo "No benchmark programs built."
