#!/bin/sh
# Runs every benchmark program (bench_*) of a build folder.
set -eu
build_dir=${1:?usage: run-benchmarks.sh BUILD_DIR}
found=0
for bench in $(find "$build_dir/bench" -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort); do
  found=1
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
[ "$found" -eq 1 ] || echo "No benchmark programs built."
