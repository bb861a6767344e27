#!/usr/bin/env bash
# Runs a command inside a private D-Bus session that holds an unlocked Secret Service
# (gnome-keyring's secrets component), so code that keeps passwords in the system's credential
# store meets a real store headless. The keyring lives under the caller's HOME and
# XDG_RUNTIME_DIR, which the test runner makes private to the test; its password only unlocks
# that throw-away keyring.
set -euo pipefail

exec dbus-run-session -- bash -c '
  printf "%s" "torvex-test-keyring" | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null
  exec "$@"
' keyring-session "$@"
