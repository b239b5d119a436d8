#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private virtual one (Xvfb) when there
# is none, since OpenGL needs one even for offscreen drawing.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24" "$@"
