# Sourced by scripts that run tests: `use_pinned_environment DIR` gives the run private folders in DIR
# (private-folders.sh) and fixes everything else of the machine or the user that could change a result:
# the fonts (scripts/test-fonts.conf, packages from debian-packages.txt only), the locale, the time zone,
# the file mode mask, and no display, desktop or Qt setting of the user's own. Tests that need a display
# start their own Xvfb; none may reach the user's desktop.
use_pinned_environment() {
  . "$(dirname "$0")/private-folders.sh"
  use_private_folders "$1"
  export FONTCONFIG_FILE
  FONTCONFIG_FILE=$(cd "$(dirname "$0")" && pwd)/test-fonts.conf
  unset FONTCONFIG_PATH FONTCONFIG_SYSROOT
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
  unset LANGUAGE
  export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
        DESKTOP_SESSION GTK_THEME GSETTINGS_BACKEND AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
  for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$variable"
  done
  umask 022
}
