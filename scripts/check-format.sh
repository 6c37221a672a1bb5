#!/bin/sh
# Fails when a tracked C++ file differs from what clang-format makes of it with the repository's
# .clang-format. `make format` rewrites them in place.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if ! out=$(echo "$files" | xargs clang-format --dry-run --Werror 2>&1); then
  echo "$out" | grep -E '^[^ ]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u | sed 's/^/needs formatting: /'
  echo "Run 'make format' to fix the files above."
  exit 1
fi
