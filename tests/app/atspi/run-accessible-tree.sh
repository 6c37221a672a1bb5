#!/bin/sh
# Reads the window program's accessible tree with a real AT-SPI client (the script beside this one named as
# the second argument, read_accessible_tree.py unless named) on a private session bus, with throw-away home
# and XDG folders, so the user's own session is never touched. Skips (77) when a piece of the desktop
# accessibility stack is missing.
set -eu
program=${1:?usage: run-accessible-tree.sh WINDOW_PROGRAM [CLIENT_SCRIPT]}
client=${2:-read_accessible_tree.py}
here=$(dirname "$0")
# Debian's own interpreter: pyatspi is a Debian package, which another python3 on PATH may not see.
python=/usr/bin/python3

for tool in Xvfb dbus-run-session "$python" /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (at-spi2-core, python3-pyatspi, xvfb and dbus from scripts/debian-packages.txt)"
    exit 77
  fi
done
if ! "$python" -c 'import pyatspi' >/dev/null 2>&1; then
  echo "SKIP: python3-pyatspi is missing"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$here/../../../scripts/private-folders.sh"
use_private_folders "$scratch"
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS

# The accessibility bus launcher and registry are started by the private bus on demand and end soon after
# it, on their own. They run in a session of this script's own making, so the test can wait until that
# session is empty and leaves nothing behind.
status=0
setsid -w sh -c 'echo $$ >"$1/session"; exec dbus-run-session -- "$2" "$3/$5" "$4"' \
  sh "$scratch" "$python" "$here" "$program" "$client" || status=$?
session=$(cat "$scratch/session")
left() { ps -o pid= -s "$session" | tr -d ' '; }
waited=0
while [ -n "$(left)" ] && [ "$waited" -lt 600 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
if [ -n "$(left)" ]; then
  echo "FAIL: processes of the test's session outlived it: $(left | tr '\n' ' ')"
  for pid in $(left); do kill "$pid" 2>/dev/null || true; done
  exit 1
fi
exit "$status"
