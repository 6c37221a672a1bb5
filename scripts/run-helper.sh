#!/bin/sh
# Starts the helper from a build folder.
set -eu
build_dir=${1:?usage: run-helper.sh BUILD_DIR}
helper="$build_dir/src/app/tavelo-helper"
if [ ! -x "$helper" ]; then
  echo "$helper is missing: the build did not produce the helper (see the build output above)." >&2
  exit 1
fi
exec "$helper"
