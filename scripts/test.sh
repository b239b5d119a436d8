#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: checks of the sources (includes against the
# layers, formatting), the tests of a release build, static checks, and the same tests again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Tests that open windows get a virtual display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

jobs=$(nproc)

run_ctest() {
    ctest --test-dir "$1" --output-on-failure --timeout 300 -j "$jobs" "${@:2}"
}

with_display() {
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run --auto-servernum --server-args="-screen 0 4200x4200x24 -noreset" "$@"
    else
        "$@"
    fi
}

echo "== Source checks (layers, formatting)"
"$root/scripts/check-sources.sh"

echo "== Release build"
"$root/scripts/build.sh" "$root/build"
echo "== Release tests"
with_display bash -c "$(declare -f run_ctest); jobs=$jobs; run_ctest '$root/build'"

echo "== Static checks (clang-tidy)"
run-clang-tidy -p "$root/build" -quiet -j "$jobs" -extra-arg=-Wno-unknown-warning-option \
    "$root/src/.*\.cpp" >"$root/build/clang-tidy.log" 2>&1 || {
    grep -E "warning:|error:" "$root/build/clang-tidy.log" || tail -50 "$root/build/clang-tidy.log"
    exit 1
}

echo "== Sanitizer build"
"$root/scripts/build.sh" "$root/build-asan" -DMIRBO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Sanitizer tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# Mesa unloads its driver with the last GL context, before LeakSanitizer looks at the heap; the
# driver's own one-time allocations then belong to no module and cannot be told from ours.
# Keeping the driver loaded for the whole test process lets them be seen for what they are.
preload=()
dri_driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
if [ -f "$dri_driver" ]; then
    preload=(env "LD_PRELOAD=$dri_driver")
fi
# LeakSanitizer's stop-the-world pass at exit now and then crashes on the driver's worker threads
# after a test has passed ("Tracer caught signal 11"); such a test gets one more run.
with_display "${preload[@]}" bash -c \
    "$(declare -f run_ctest); jobs=$jobs; run_ctest '$root/build-asan' --repeat until-pass:2"
