#!/bin/sh
# Runs every test of a build folder on a private session bus with an unlocked, throw-away keyring,
# offscreen Qt and sanitizer reports that fail the run, in a pinned environment (pinned-environment.sh):
# the machine's fonts, locale, time zone and display, and the user's own settings, change no result.
# Arguments after the build folder go to ctest (`-R Pattern` runs some tests only).
set -eu
build_dir=${1:?usage: run-tests.sh BUILD_DIR [CTEST_ARGUMENTS...]}
shift
jobs=${TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Tests must never touch the real user's settings or runtime folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/pinned-environment.sh"
use_pinned_environment "$scratch"

# One screen the size of a common desktop's, so windows open at their own default size.
export QT_QPA_PLATFORM="offscreen:configfile=$(cd "$(dirname "$0")" && pwd)/test-screen.json"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/lsan-suppressions.txt:print_suppressions=0}
# The discovery integration test runs a private avahi-daemon in a network namespace of its own; an unpacked
# copy is fetched once per build folder. Without it that test skips.
if [ -z "${TAVELO_AVAHI_DAEMON:-}" ]; then
  if daemon=$("$(dirname "$0")/fetch-avahi-daemon.sh" "$build_dir/avahi-daemon"); then
    export TAVELO_AVAHI_DAEMON="$daemon"
  else
    echo "note: avahi-daemon could not be fetched; the discovery integration test will skip"
  fi
fi

# The device test boots Debian's own kernel under qemu; the kernel and busybox are unpacked once per build
# folder. Without them that test skips.
if [ -z "${TAVELO_TEST_KERNEL:-}" ]; then
  if kernel=$("$(dirname "$0")/fetch-test-kernel.sh" "$build_dir/test-kernel"); then
    export TAVELO_TEST_KERNEL="$kernel"
  else
    # CI installs qemu and fetches the kernel itself: there the device test must run, never skip.
    if [ "${CI:-}" = true ]; then
      echo "error: the test kernel could not be fetched, and under CI the kernel device test must run" >&2
      exit 1
    fi
    echo "note: the test kernel could not be fetched; the kernel device test will skip"
  fi
fi

# The keyring daemon claims its bus name a moment after it returns; the tests start once it has, so a
# keychain test never finds no keyring because eight tests started at once.
status=0
dbus-run-session -- sh -c '
  printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || echo "warning: keyring not started"
  waited=0
  until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
          --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true; do
    if [ "$waited" -ge 100 ]; then echo "warning: the keyring did not appear on the session bus"; break; fi
    sleep 0.1
    waited=$((waited + 1))
  done
  build_dir=$1 jobs=$2
  shift 2
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
' sh "$build_dir" "$jobs" "$@" || status=$?
exit $status
