#!/bin/sh
# Runs every benchmark program (bench_*) of a build folder, as the tests run: private home and runtime
# folders, a private session bus with an unlocked throw-away keyring (benchmarks that start the real server
# store settings and secrets), offscreen Qt unless a display is asked for.
set -eu
build_dir=${1:?usage: run-benchmarks.sh BUILD_DIR}
# The tests' screen (1920x1200), so windows open at their default size as on a desktop.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-"offscreen:configfile=$(cd "$(dirname "$0")" && pwd)/test-screen.json"}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/private-folders.sh"
use_private_folders "$scratch"

benches=$(find "$build_dir/bench" -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort)
if [ -z "$benches" ]; then
  echo "No benchmark programs built."
  exit 0
fi
# Each program's output goes to the terminal and to a log; the goals of all of them are summed up at the end.
log="$scratch/benchmarks.log"
status=0
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
dbus-run-session -- sh -c '
  printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || echo "warning: keyring not started"
  failed=0
  for bench in "$@"; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2 || { echo "!! $(basename "$bench") exited with status $?"; failed=1; }
  done
  exit $failed
' sh $benches 2>&1 | tee "$log" || true
grep -q '^!! ' "$log" && status=1
echo
# Each goal with its min/median/max over the program's runs and PASS or FAIL; absolute times follow the
# machine's load, so it is printed beside them.
echo "== goals (load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))"
grep -E '^== |^ *goal |^verdict:|^!! ' "$log" || true
exit $status
