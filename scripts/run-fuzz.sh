#!/bin/sh
# Runs every libFuzzer target of a fuzz build folder for a bounded time, starting from the seed corpus in
# fuzz/corpus/<target>/. New corpus entries go to <build>/corpus/<target>/ (the seeds stay untouched) and
# any crash, leak, timeout or memory blow-up to <build>/crashes/<target>/. Fails when any target failed.
#
#   FUZZ_SECONDS   run time per target (default 60)
#   FUZZ_MAX_LEN   largest input in bytes (default 8192: above any frame or status record, and room
#                  enough for a nested keypad document)
#   FUZZ_RSS_MB    memory limit per target in MB (default 2048)
#   FUZZ_JOBS      parallel workers per target (default 1)
set -eu
build_dir=${1:?usage: run-fuzz.sh BUILD_DIR}
seconds=${FUZZ_SECONDS:-60}
max_len=${FUZZ_MAX_LEN:-8192}
rss_mb=${FUZZ_RSS_MB:-2048}
jobs=${FUZZ_JOBS:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$build_dir" && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=""
for target in $(find "$build_dir/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort); do
  name=$(basename "$target")
  work="$build_dir/corpus/$name"
  crashes="$build_dir/crashes/$name"
  mkdir -p "$work" "$crashes" "$build_dir/logs/$name"
  dict=""
  parallel=""
  [ "$jobs" -gt 1 ] && parallel="-jobs=$jobs -workers=$jobs"
  [ -f "$source_dir/fuzz/$name.dict" ] && dict="-dict=$source_dir/fuzz/$name.dict"
  echo "== $name: ${seconds} s, inputs up to $max_len bytes, $rss_mb MB"
  # -timeout: one input taking a second means a hang; -malloc_limit_mb: one allocation out of proportion.
  # Parallel workers write fuzz-<n>.log into the current folder, hence the cd.
  # shellcheck disable=SC2086
  if ! (cd "$build_dir/logs/$name" && "$target" "$work" "$source_dir/fuzz/corpus/$name" $dict \
      -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$rss_mb" \
      -timeout=1 $parallel -print_final_stats=1 \
      -artifact_prefix="$crashes/") >"$build_dir/logs/$name.log" 2>&1; then
    tail -n 60 "$build_dir/logs/$name.log"
    for log in "$build_dir/logs/$name"/fuzz-*.log; do
      [ -f "$log" ] && grep -h -A 12 -E '^(==[0-9]+==ERROR|fuzz check failed|SUMMARY)' "$log" || true
    done
    failed="$failed $name"
  else
    grep -h -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$build_dir/logs/$name.log" \
      "$build_dir/logs/$name"/fuzz-*.log 2>/dev/null || true
  fi
done

if [ -n "$failed" ]; then
  echo "Fuzzing found a crash in:$failed (inputs under $build_dir/crashes/)" >&2
  exit 1
fi
echo "Fuzzing found nothing."
