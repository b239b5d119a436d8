#!/usr/bin/env bash
# Sets up, builds the benchmarks and runs them, printing one table:
#   bench/run.sh [--rounds N] [--sizes 576x426,1920x1080] [--warmup S] [--measure S] [--rest S]
#                [--events N] [--work-frames N] [--no-micro] [--before FOLDER]...
# The build tree is build-bench/ under the repository root unless MIRBO_BENCH_BUILD_DIR names
# another. Without a display, a virtual one is started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${MIRBO_BENCH_BUILD_DIR:-$root/build-bench}
# Everything started from here gets a private runtime folder when the caller has none.
[ -n "${XDG_RUNTIME_DIR:-}" ] || exec "$root/scripts/with-runtime-dir.sh" "${BASH_SOURCE[0]}" "$@"

"$root/scripts/setup.sh" --bench
"$root/scripts/build.sh" "$build_dir" -DMIRBO_BUILD_BENCH=ON -DMIRBO_BUILD_TESTS=OFF >&2

report=(python3 "$root/bench/report.py" --bin "$build_dir/bench" "$@")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 2048x1600x24" "${report[@]}"
fi
exec "${report[@]}"
