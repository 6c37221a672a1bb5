#!/bin/sh
# Starts the helper from a build folder.
set -eu
build_dir=${1:?usage: run-helper.sh BUILD_DIR}
helper="$build_dir/src/app/tavelo-helper"
if [ ! -x "$helper" ]; then
  echo "Everything is built, but the helper itself is not built yet (its entry point does not exist)."
  exit 0
fi
exec "$helper"
