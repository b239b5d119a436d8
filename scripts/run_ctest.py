#!/usr/bin/env python3
"""Runs the tests of one build tree with ctest and judges the outcome strictly.

Every test must pass: the test command provides everything the tests need, so a skipped test
fails the run too, and so does a run in which no test ran. With --retry-tracer-crash (the
sanitizer build), a failed test gets one more run when its output shows that LeakSanitizer's own
stop-the-world pass crashed at exit ("Tracer caught signal") after the test had passed, and
nothing else went wrong; it says so when it does. Any other failure fails at once.

--labels REGEX runs only the tests with a label that matches; --name NAME names such a run in the
report and in its results file, ctest-results-NAME.xml, so that it keeps apart from a whole run
of the same build tree.
"""

import argparse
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


def arguments():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("jobs")
    parser.add_argument("--retry-tracer-crash", action="store_true")
    parser.add_argument("--labels")
    parser.add_argument("--name")
    return parser.parse_args()


def main():
    args = arguments()
    build_dir, jobs = os.path.abspath(args.build_dir), args.jobs
    retry = args.retry_tracer_crash
    suffix = "-" + args.name if args.name else ""
    title = build_dir + (" (%s)" % args.name if args.name else "")
    selection = ["-L", args.labels] if args.labels else []
    counts = tally(run_ctest(build_dir, jobs, build_dir + "/ctest-results%s.xml" % suffix,
                             selection))
    report(title, counts)
    ok = not counts["skipped"]
    if not any(counts.values()):
        print("   no test ran")
        ok = False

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
        rerun = tally(run_ctest(build_dir, jobs, build_dir + "/ctest-retry-results%s.xml" % suffix,
                                selection + ["-R", exact_name_pattern(again)]))
        report(title + ", second run of the tracer crashes", rerun)
        for case in rerun["failed"]:
            print("   failed again: " + case.get("name"))
        ok = not rerun["failed"] and not rerun["skipped"] and len(rerun["passed"]) == len(again)
    elif again:
        print("   no second run: other tests failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
