#!/usr/bin/env bash
# Sets up, builds and starts the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Everything started from here gets a private runtime folder when the caller has none.
[ -n "${XDG_RUNTIME_DIR:-}" ] || exec "$root/scripts/with-runtime-dir.sh" "${BASH_SOURCE[0]}" "$@"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DMIRBO_BUILD_TESTS=OFF
exec "$root/build/src/MirboGLScene"
