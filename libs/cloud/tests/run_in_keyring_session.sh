#!/bin/sh
# Runs a program inside a private D-Bus session with an unlocked gnome-keyring of its own, in a
# temporary home, so the Secret Service it talks to is real and leaves nothing behind.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
export HOME="$home"
export XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
status=0
dbus-run-session -- sh -c '
  printf "velmora-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
  "$@"' keyring-session "$@" || status=$?
exit "$status"
