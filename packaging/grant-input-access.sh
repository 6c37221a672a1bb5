#!/bin/sh
# Gives the user logged in at this computer access to /dev/uinput (keys and pointer) and /dev/uhid (the
# gamepad) through the udev rule and module list beside this script. Run it from the Tavelo folder; the
# README and the helper's setup guide show these same commands. No logout is needed: udev applies the
# rule to both devices at once.
set -e
sudo install -m 644 packaging/60-tavelo-input.rules /etc/udev/rules.d/
sudo install -m 644 packaging/tavelo.conf /etc/modules-load.d/
sudo modprobe uinput uhid
sudo udevadm control --reload
sudo udevadm trigger --action=add --sysname-match=uinput --sysname-match=uhid
