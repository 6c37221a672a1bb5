# Sourced by scripts that run tests: `use_private_folders DIR` points HOME and the XDG folders into DIR
# (made here), so nothing a test starts reaches the real user's settings or runtime folder.
use_private_folders() {
  export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" \
         XDG_CACHE_HOME="$1/cache" XDG_RUNTIME_DIR="$1/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}
