#!/usr/bin/env bash
# Runs a command on a private virtual X server. The server picks its own display number and
# reports it (-displayfd), so tests started in parallel never race for one display.
# The screen is the smallest the programs are made for: 1920 x 1080 at QT_SCALE_FACTOR=2, 960 x 540
# of the programs' pixels, on which every window must be usable (its frame and its smallest size on
# the screen, checked with each screenshot).
set -euo pipefail

fifo="$(mktemp -u "${TMPDIR:-/tmp}/xvfb-display.XXXXXX")"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
export QT_SCALE_FACTOR=2
"$@"
