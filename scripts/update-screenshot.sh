#!/usr/bin/env bash
# Makes the README's picture of the program, docs/screenshot.png: builds, starts the viewer in a
# real window on a virtual display of its own (Xvfb) and saves the window's whole client area,
# the 3D view and the panel with its controls below it. Mesa's software rasteriser draws it,
# whatever graphics card the machine has, as it draws every picture the build makes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Everything started from here gets a private runtime folder when the caller has none.
[ -n "${XDG_RUNTIME_DIR:-}" ] || exec "$root/scripts/with-runtime-dir.sh" "${BASH_SOURCE[0]}" "$@"
"$root/scripts/setup.sh"
# The picture is taken with the tests' kit, which is built with the tests.
"$root/scripts/build.sh" "$root/build" -DMIRBO_BUILD_TESTS=ON
LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe "$root/tests/packaging/private-display.sh" \
    "$root/build/tools/grab_window" "$root/build/src/MirboGLScene" "$root/docs/screenshot.png"
echo "docs/screenshot.png made"
