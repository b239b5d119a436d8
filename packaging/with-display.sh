#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private virtual one (Xvfb) when there
# is none, since OpenGL needs one even for offscreen drawing; and with a runtime folder when
# there is none (see scripts/with-runtime-dir.sh).
set -euo pipefail
with_runtime_dir="$(dirname "$0")/../scripts/with-runtime-dir.sh"
if [ -n "${DISPLAY:-}" ]; then
    exec "$with_runtime_dir" "$@"
fi
exec "$with_runtime_dir" xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24" "$@"
