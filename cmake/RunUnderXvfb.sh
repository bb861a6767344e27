#!/usr/bin/env bash
# Runs a command on a private virtual X server. The server picks its own display number and
# reports it (-displayfd), so tests started in parallel never race for one display.
set -euo pipefail

fifo="$(mktemp -u "${TMPDIR:-/tmp}/xvfb-display.XXXXXX")"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
"$@"
