#!/bin/sh
# Unpacks Debian's avahi-daemon (and the two libraries only it uses) into a folder, without installing it:
# installing the package would start the daemon on the machine's real interfaces, while the discovery
# integration test runs its own copy inside a network namespace it creates. Prints the path of a launcher
# for that copy; prints nothing and fails when the packages cannot be fetched.
set -eu
dest=${1:?usage: fetch-avahi-daemon.sh FOLDER}
# The launcher is run from the tests' own folders, so its path must be absolute.
dest=$(mkdir -p "$dest" && cd "$dest" && pwd)
launcher="$dest/avahi-daemon"
if [ -x "$launcher" ]; then
  echo "$launcher"
  exit 0
fi
mkdir -p "$dest/debs" "$dest/root"
packages="avahi-daemon libavahi-core7 libdaemon0"
fetch() { (cd "$dest/debs" && apt-get download -q $packages >/dev/null 2>&1); }
if ! fetch; then
  # A machine that had every package already may never have read the package lists.
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo -n"; fi
  $sudo apt-get update -q >/dev/null 2>&1 || true
  fetch || exit 1
fi
for deb in "$dest"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
done
libdir=$(dirname "$(find "$dest/root" -name 'libavahi-core.so.*' | head -n 1)")
cat > "$launcher.tmp" <<LAUNCHER
#!/bin/sh
LD_LIBRARY_PATH="$libdir" exec "$dest/root/usr/sbin/avahi-daemon" "\$@"
LAUNCHER
chmod 755 "$launcher.tmp"
mv "$launcher.tmp" "$launcher"
echo "$launcher"
