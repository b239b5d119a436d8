#!/usr/bin/env python3
"""Runs the tests of one build tree with ctest and judges the outcome strictly.

usage: run_ctest.py BUILD_DIR JOBS [--retry-tracer-crash]

Every test must pass: the test command provides everything the tests need, so a skipped test
fails the run too. With --retry-tracer-crash (the sanitizer build), a failed test gets one more
run when its output shows that LeakSanitizer's own stop-the-world pass crashed at exit ("Tracer
caught signal") after the test had passed, and nothing else went wrong; it says so when it does.
Any other failure fails at once.
"""

import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TIMEOUT_SECONDS = "300"
TRACER_CRASH = "Tracer caught signal"
PASSED = re.compile(r"^\[  PASSED  \] [1-9]\d* tests?\.", re.MULTILINE)
# Anything of these in the output is a failure of its own, whatever the tracer did.
OTHER_FAILURES = [
    "[  FAILED  ]",
    "[  SKIPPED ]",
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer: detected memory leaks",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
]


def run_ctest(build_dir, jobs, results, extra=()):
    command = ["ctest", "--test-dir", build_dir, "--output-on-failure", "--timeout",
               TIMEOUT_SECONDS, "-j", jobs, "--output-junit", results,
               "--test-output-size-failed", "4000000", "--test-output-truncation", "middle"]
    if os.path.exists(results):
        os.remove(results)
    subprocess.run(command + list(extra), check=False)
    if not os.path.exists(results):
        sys.exit("ctest wrote no results to " + results)
    return ElementTree.parse(results).getroot().iter("testcase")


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status == "notrun" or case.find("skipped") is not None:
        return "skipped"
    return "failed"


def output_of(case):
    out = case.find("system-out")
    return (out.text or "") if out is not None else ""


def tracer_crash_only(output):
    """Whether the run passed and failed only because LeakSanitizer's tracer crashed at exit."""
    return (TRACER_CRASH in output and PASSED.search(output) is not None and
            not any(failure in output for failure in OTHER_FAILURES))


def exact_name_pattern(names):
    escaped = [re.sub(r"([][.*+?^$(){}|\\])", r"\\\1", name) for name in names]
    return "^(" + "|".join(escaped) + ")$"


def tally(cases):
    counts = {"passed": [], "failed": [], "skipped": []}
    for case in cases:
        counts[outcome(case)].append(case)
    return counts


def report(title, counts):
    print("== %s: %d passed, %d skipped, %d failed" % (
        title, len(counts["passed"]), len(counts["skipped"]), len(counts["failed"])))
    for case in counts["skipped"]:
        print("   skipped (a failure here): " + case.get("name"))


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and
                                       sys.argv[3] != "--retry-tracer-crash"):
        print(__doc__)
        return 2
    build_dir, jobs = os.path.abspath(sys.argv[1]), sys.argv[2]
    retry = len(sys.argv) == 4
    counts = tally(run_ctest(build_dir, jobs, build_dir + "/ctest-results.xml"))
    report(build_dir, counts)
    ok = not counts["skipped"]

    again = []
    for case in counts["failed"]:
        if retry and tracer_crash_only(output_of(case)):
            print("   failed: %s (it passed, then LeakSanitizer's tracer crashed at exit)"
                  % case.get("name"))
            again.append(case.get("name"))
        else:
            print("   failed: " + case.get("name"))
            ok = False
    if again and ok:
        print("   running %d test(s) once more, for the tracer crash alone" % len(again))
        rerun = tally(run_ctest(build_dir, jobs, build_dir + "/ctest-retry-results.xml",
                                ["-R", exact_name_pattern(again)]))
        report(build_dir + ", second run of the tracer crashes", rerun)
        for case in rerun["failed"]:
            print("   failed again: " + case.get("name"))
        ok = not rerun["failed"] and not rerun["skipped"] and len(rerun["passed"]) == len(again)
    elif again:
        print("   no second run: other tests failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
