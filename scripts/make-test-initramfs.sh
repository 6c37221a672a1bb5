#!/bin/sh
# Packs an initramfs that runs one test program under the kernel unpacked by fetch-test-kernel.sh: busybox,
# the input and HID modules, the program and every shared library it loads (the sanitizer runtimes
# included), and an /init that loads the modules, runs the program and powers the machine off. Needs no
# root: the only device node the guest needs, /dev/console, comes from the devtmpfs /init mounts.
set -eu
kernel_dir=${1:?usage: make-test-initramfs.sh KERNEL_DIR PROGRAM OUTPUT}
program=${2:?usage: make-test-initramfs.sh KERNEL_DIR PROGRAM OUTPUT}
output=${3:?usage: make-test-initramfs.sh KERNEL_DIR PROGRAM OUTPUT}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/dev" "$root/proc" "$root/sys" "$root/tmp" "$root/modules"
cp "$kernel_dir/busybox" "$root/bin/busybox"
cp "$kernel_dir"/modules/*.ko "$kernel_dir/modules/order" "$root/modules/"
cp "$program" "$root/bin/test-program"

# Libraries keep their paths, so the dynamic loader finds them where it looks on the host.
ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' | sort -u |
  while read -r library; do
    mkdir -p "$root$(dirname "$library")"
    cp -L "$library" "$root$library"
  done

cat > "$root/init" <<'INIT'
#!/bin/busybox sh
# The kernel starts this with no open console: mount /dev first, then talk on the serial line.
/bin/busybox mount -t devtmpfs devtmpfs /dev
exec 0</dev/console 1>/dev/console 2>&1
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
for module in $(cat /modules/order); do
  insmod "/modules/$module.ko" || echo "init: loading $module failed"
done
/bin/test-program
echo "init: test program exited with $?"
poweroff -f
INIT
chmod 755 "$root/init"

(cd "$root" && find . | cpio -o -H newc --quiet) > "$output.tmp"
mv "$output.tmp" "$output"
