#!/usr/bin/env bash
# Sets up, builds and starts the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DMIRBO_BUILD_TESTS=OFF
exec "$root/build/src/MirboGLScene"
