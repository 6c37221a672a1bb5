#!/bin/sh
# Unpacks Debian's own kernel and a static busybox into a folder, without installing either, for the test
# that boots them under qemu (tests/output/kernel). Keeps only what that test needs: the kernel image, the
# input and HID modules (uncompressed, with a file naming them in the order they must be loaded) and busybox.
# Prints the folder; prints nothing and fails when the packages cannot be fetched.
set -eu
dest=${1:?usage: fetch-test-kernel.sh FOLDER}
dest=$(mkdir -p "$dest" && cd "$dest" && pwd)
if [ -f "$dest/ready" ]; then
  echo "$dest"
  exit 0
fi
rm -rf "$dest/debs" "$dest/unpack" "$dest/modules"
mkdir -p "$dest/debs" "$dest/unpack" "$dest/modules"

# linux-image-amd64 only names the current versioned image package; fetch that one.
fetch() {
  image=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
  [ -n "$image" ] && (cd "$dest/debs" && apt-get download -q "$image" busybox-static >/dev/null 2>&1)
}
if ! fetch; then
  # A machine that had every package already may never have read the package lists.
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo -n"; fi
  $sudo apt-get update -q >/dev/null 2>&1 || true
  fetch || exit 1
fi

# Only the kernel image and the input and HID drivers are unpacked: the whole module tree is hundreds of MB.
for deb in "$dest"/debs/linux-image-*.deb; do
  dpkg-deb --fsys-tarfile "$deb" |
    tar -x -C "$dest/unpack" --wildcards './boot/vmlinuz-*' '*/lib/modules/*/kernel/drivers/hid/*' \
      '*/lib/modules/*/kernel/drivers/input/*'
done
for deb in "$dest"/debs/busybox-static_*.deb; do
  dpkg-deb -x "$deb" "$dest/unpack"
done
cp "$dest"/unpack/boot/vmlinuz-* "$dest/vmlinuz"
cp "$dest/unpack/bin/busybox" "$dest/busybox"

# Each module is stored uncompressed (busybox's insmod may not read .ko.xz), and listed after the modules
# its "depends=" field names, so that loading in file order never meets a missing symbol.
order=""
add_module() {
  local name file deps dep
  name=$1
  case " $order " in *" $name "*) return 0 ;; esac
  file=$(find "$dest/unpack" \( -name "$name.ko*" -o -name "$(echo "$name" | tr _ -).ko*" \) |
    head -n 1)
  if [ -z "$file" ]; then
    echo "fetch-test-kernel: module $name not found in the kernel package" >&2
    return 1
  fi
  case "$file" in
    *.ko.xz) xz -dc "$file" > "$dest/modules/$name.ko" ;;
    *.ko.zst) zstd -dqc "$file" > "$dest/modules/$name.ko" ;;
    *.ko) cp "$file" "$dest/modules/$name.ko" ;;
  esac
  deps=$(tr '\0' '\n' < "$dest/modules/$name.ko" | sed -n 's/^depends=//p' | tr , ' ')
  for dep in $deps; do
    add_module "$dep" || return 1
  done
  order="$order $name"
}
for module in evdev joydev uinput hid hid-generic uhid; do
  add_module "$module" || exit 1
done
printf '%s\n' $order > "$dest/modules/order"

rm -rf "$dest/debs" "$dest/unpack"
touch "$dest/ready"
echo "$dest"
