#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: checks of the sources (includes against the
# layers, formatting), the tests of a release build, static checks, and the same tests again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Tests that open windows get a virtual display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Everything started from here gets a private runtime folder when the caller has none.
[ -n "${XDG_RUNTIME_DIR:-}" ] || exec "$root/scripts/with-runtime-dir.sh" "${BASH_SOURCE[0]}" "$@"
"$root/scripts/setup.sh"

jobs=$(nproc)
# The display and the GL driver are provided here, so no test may skip for want of OpenGL.
export MIRBO_REQUIRE_OPENGL=1

# Each phase is announced with the seconds since the start, so slow phases show.
phase() {
    echo "== $1 (at ${SECONDS} s)"
}

on_own_display() {
    xvfb-run --auto-servernum --server-args="-screen 0 4200x4200x24 -noreset" "$@"
}

with_display() {
    if [ -z "${DISPLAY:-}" ]; then
        on_own_display "$@"
    else
        "$@"
    fi
}

# Whatever runs in the background ends with the script, whichever way it ends.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

phase "Source checks (layers, formatting)"
"$root/scripts/check-sources.sh"

# The sanitizer build and the static checks run beside the release build and tests, at the lowest
# priority: the release tests wait on windows and clocks more than they compute, and keep their
# pace.
phase "Release build, with the sanitizer build beside it"
logs="$root/build-logs"
mkdir -p "$logs"
# -O1 with line tables only: full stack traces at three quarters of the build time of -O2 -g.
nice -n 19 "$root/scripts/build.sh" "$root/build-asan" -DMIRBO_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    >"$logs/sanitizer-build.log" 2>&1 &
sanitizer_build=$!
"$root/scripts/build.sh" "$root/build"

phase "Release tests, with the static checks beside them"
nice -n 19 run-clang-tidy -p "$root/build" -quiet -j "$jobs" \
    -extra-arg=-Wno-unknown-warning-option "$root/src/.*\.cpp" >"$logs/clang-tidy.log" 2>&1 &
tidy=$!

release_tests=0
with_display python3 "$root/scripts/run_ctest.py" "$root/build" "$jobs" || release_tests=$?

# The tests that draw with OpenGL run once more on Mesa's other software rasteriser, softpipe:
# OpenGL 3.3 core exactly, its own rasterisation rules, no multisampling. Beside the rest, on a
# virtual display of their own, so that the windows of the tests that run meanwhile cannot cover
# theirs. The tests check that they are given softpipe, and the interaction soak runs at the
# sanitizer build's length: softpipe draws its large frames several times slower.
softpipe_tests=
if [ "$release_tests" -eq 0 ]; then
    phase "Release GL tests on softpipe, beside the rest"
    on_own_display env GALLIUM_DRIVER=softpipe LIBGL_ALWAYS_SOFTWARE=1 \
        MIRBO_REQUIRE_GL_RENDERER=softpipe MIRBO_SOAK_EVENTS=300000 \
        MIRBO_E2E_SCREENSHOTS="$root/build/screenshots-softpipe" \
        python3 "$root/scripts/run_ctest.py" "$root/build" "$jobs" --labels '^(gl|e2e|soak)$' \
        --name softpipe >"$logs/softpipe-tests.log" 2>&1 &
    softpipe_tests=$!
fi

if ! wait "$tidy"; then
    echo "static checks (clang-tidy) failed:"
    grep -E "warning:|error:" "$logs/clang-tidy.log" || tail -50 "$logs/clang-tidy.log"
    exit 1
fi
phase "Static checks (clang-tidy) passed"
if ! wait "$sanitizer_build"; then
    echo "sanitizer build failed:"
    grep -E "error|FAILED" "$logs/sanitizer-build.log" | head -50 || tail -50 "$logs/sanitizer-build.log"
    exit 1
fi
phase "Sanitizer build finished"
if [ "$release_tests" -ne 0 ]; then
    echo "release tests failed"
    exit "$release_tests"
fi

phase "Sanitizer tests"
export MIRBO_REQUIRE_SANITIZER=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# Mesa unloads its driver with the last GL context, before LeakSanitizer looks at the heap; the
# driver's own one-time allocations then belong to no module and cannot be told from ours.
# Keeping the driver loaded for the whole of every test process, and of the programs the tests
# start, lets them be seen for what they are. This is the one answer to the unload: the tests
# themselves do nothing about it.
preload=()
dri_driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
if [ -f "$dri_driver" ]; then
    preload=(env "LD_PRELOAD=$dri_driver")
fi
# LeakSanitizer's stop-the-world pass at exit now and then crashes on the driver's worker threads
# after a test has passed ("Tracer caught signal 11"); such a test, and only such a test, gets one
# more run.
sanitizer_tests=0
with_display "${preload[@]}" python3 "$root/scripts/run_ctest.py" "$root/build-asan" "$jobs" \
    --retry-tracer-crash || sanitizer_tests=$?

softpipe_result=0
wait "$softpipe_tests" || softpipe_result=$?
phase "Release GL tests on softpipe finished"
if [ "$softpipe_result" -eq 0 ]; then
    grep -E "^(==|   )" "$logs/softpipe-tests.log"
else
    grep -v " Passed " "$logs/softpipe-tests.log"
    echo "release GL tests on softpipe failed"
fi
if [ "$sanitizer_tests" -ne 0 ]; then
    echo "sanitizer tests failed"
fi
if [ "$sanitizer_tests" -ne 0 ] || [ "$softpipe_result" -ne 0 ]; then
    exit 1
fi
phase "Done"
