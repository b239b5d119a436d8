#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. Tests that open windows get a virtual display
# when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"

run_tests() {
    ctest --test-dir "$root/build" --output-on-failure --timeout 120 -j "$(nproc)"
}

if [ -z "${DISPLAY:-}" ]; then
    export -f run_tests
    export root
    xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24" bash -c run_tests
else
    run_tests
fi
