#!/usr/bin/env python3
"""Runs the benchmark programs in alternating rounds and prints one table of medians.

Each frame-rate program prints one line of key=value pairs; every figure of the program is shown
with its ratio to a floor measured in the same rounds: floor_glx (a bare GLX window, no
multisampling) and floor_qt (a clear-only window through the viewer's toolkit path, the
program's sample count).
"""

import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", required=True, help="folder holding the benchmark programs")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--sizes", default="576x426,1920x1080", help="view sizes, comma separated")
    parser.add_argument("--warmup", type=float, default=1.0, help="seconds before measuring")
    parser.add_argument("--measure", type=float, default=3.0, help="seconds measured")
    parser.add_argument("--no-micro", action="store_true", help="skip the micro-benchmarks")
    parser.add_argument("--rest", type=float, default=10.0,
                        help="seconds of CPU measured at rest (Animate off, no input)")
    parser.add_argument("--events", type=int, default=200,
                        help="drag moves and as many wheel notches for the latency")
    return parser.parse_args()


def run_line(command):
    """Runs one program and returns its result line as a dict."""
    completed = subprocess.run(command, capture_output=True, text=True, timeout=120)
    lines = [line for line in completed.stdout.splitlines() if line.startswith("fps=")]
    if completed.returncode != 0 or not lines:
        sys.exit(f"{' '.join(command)} failed ({completed.returncode}):\n{completed.stderr}")
    result = {}
    for pair in shlex.split(lines[-1]):
        key, _, value = pair.partition("=")
        try:
            result[key] = float(value)
        except ValueError:
            result[key] = value
    return result


class Runs:
    """Result lines by configuration, collected over the rounds."""

    def __init__(self):
        self.results = {}

    def add(self, key, result):
        self.results.setdefault(key, []).append(result)

    def median(self, key, field):
        return statistics.median(r[field] for r in self.results[key])

    def spread(self, key, field):
        values = [r[field] for r in self.results[key]]
        middle = statistics.median(values)
        return (max(values) - min(values)) / middle * 100.0 if middle else 0.0

    def first(self, key, field):
        return self.results[key][0][field]


def measure_frames(args, sizes):
    timing = [f"warmup={args.warmup}", f"measure={args.measure}"]
    program = os.path.join(args.bin, "bench_program")
    glx = os.path.join(args.bin, "floor_glx")
    qt = os.path.join(args.bin, "floor_qt")
    runs = Runs()
    samples = None
    for round_index in range(args.rounds):
        print(f"round {round_index + 1} of {args.rounds} ...", file=sys.stderr, flush=True)
        for size in sizes:
            result = run_line([program, f"size={size}"] + timing)
            runs.add(("program", size), result)
            if samples is None:
                samples = int(result["samples"])
            for animate in (0, 1):
                runs.add(("latency", size, animate),
                         run_line([program, f"size={size}", "mode=latency", f"animate={animate}",
                                   f"events={args.events}", f"warmup={args.warmup}"]))
            for floor, path in (("floor_glx", glx), ("floor_qt", qt)):
                for floor_samples in sorted({0, samples}):
                    command = [path, f"size={size}", f"samples={floor_samples}"] + timing
                    runs.add((floor, size, floor_samples), run_line(command))
        runs.add(("rest", sizes[0]), run_line([program, f"size={sizes[0]}", "mode=rest",
                                               f"warmup={args.warmup}", f"measure={args.rest}"]))
    return runs, samples


def measure_micro(args):
    command = [os.path.join(args.bin, "bench_micro"), "--benchmark_format=json",
               f"--benchmark_repetitions={args.rounds}", "--benchmark_report_aggregates_only=true"]
    print("micro-benchmarks ...", file=sys.stderr, flush=True)
    completed = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if completed.returncode != 0:
        sys.exit(f"bench_micro failed ({completed.returncode}):\n{completed.stderr}")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians = []
    for entry in json.loads(completed.stdout)["benchmarks"]:
        if entry.get("aggregate_name", "median") == "median":
            milliseconds = entry["real_time"] * scale[entry["time_unit"]]
            medians.append((entry["run_name"], milliseconds, entry.get("error_message")))
    return medians


def ratio(value, floor):
    return f"{value / floor:.3g}x" if floor else "-"


def table(rows, header):
    widths = [max(len(str(row[i])) for row in [header] + rows) for i in range(len(header))]
    lines = []
    for row in [header] + rows:
        cells = [str(cell).ljust(widths[0]) if i == 0 else str(cell).rjust(widths[i])
                 for i, cell in enumerate(row)]
        lines.append("  ".join(cells))
    lines.insert(1, "-" * len(lines[0]))
    return "\n".join(lines)


def frame_rows(runs, sizes, samples):
    """One row per program and floor; each figure with its ratios to the two floors named in
    the last column."""
    rows = []
    for size in sizes:
        glx0 = ("floor_glx", size, 0)
        configurations = [(f"program {size} {samples}x", ("program", size),
                           [glx0, ("floor_qt", size, samples)])]
        for floor_samples in sorted({0, samples}):
            glx = ("floor_glx", size, floor_samples)
            configurations.append((f"floor_glx {size} {floor_samples}x", glx, [glx0]))
            configurations.append((f"floor_qt {size} {floor_samples}x",
                                   ("floor_qt", size, floor_samples),
                                   [glx0] if glx == glx0 else [glx0, glx]))
        for label, key, floors in configurations:
            floors = (floors + [None])[:2]
            row = [label]
            for field, digits in (("fps", 1), ("cpu_ms_per_frame", 3)):
                value = runs.median(key, field)
                row += [f"{value:.{digits}f}", f"{runs.spread(key, field):.0f}%"]
                row += [ratio(value, runs.median(f, field)) if f else "" for f in floors]
            row.append(" / ".join(f"{f[0][6:]} {f[2]}x" for f in floors if f))
            rows.append(row)
    return rows


def startup_rows(runs, sizes, samples):
    rows = []
    for size in sizes:
        program = ("program", size)
        qt = ("floor_qt", size, samples)
        glx = ("floor_glx", size, samples)
        first = runs.median(program, "first_frame_ms")
        rows.append([f"first frame ms {size}", f"{first:.0f}",
                     f"{runs.median(qt, 'first_frame_ms'):.0f}",
                     ratio(first, runs.median(qt, "first_frame_ms")),
                     f"{runs.median(glx, 'first_frame_ms'):.0f}",
                     ratio(first, runs.median(glx, "first_frame_ms"))])
        rss = runs.median(program, "peak_rss_kb") / 1024.0
        rows.append([f"peak RSS MiB {size}", f"{rss:.1f}",
                     f"{runs.median(qt, 'peak_rss_kb') / 1024.0:.1f}",
                     ratio(rss, runs.median(qt, "peak_rss_kb") / 1024.0),
                     f"{runs.median(glx, 'peak_rss_kb') / 1024.0:.1f}",
                     ratio(rss, runs.median(glx, "peak_rss_kb") / 1024.0)])
    return rows


def response_rows(runs, sizes, rest_seconds):
    """CPU at rest, and input to the end of the frame that shows it, next to the frame time."""
    rest = ("rest", sizes[0])
    rows = [[f"at rest {sizes[0]}, {rest_seconds:g} s", f"{runs.median(rest, 'rest_cores'):.4f} core",
             f"{runs.spread(rest, 'rest_cores'):.0f}%", "", "", ""]]
    for size in sizes:
        frame_ms = 1000.0 / runs.median(("program", size), "fps")
        for animate, state in ((0, "still"), (1, "animating")):
            key = ("latency", size, animate)
            median = runs.median(key, "arrival_median_ms")
            rows.append([f"input to frame {size} {state}", f"{median:.2f} ms",
                         f"{runs.spread(key, 'arrival_median_ms'):.0f}%",
                         f"{runs.median(key, 'arrival_p99_ms'):.2f} ms", f"{frame_ms:.2f} ms",
                         f"{runs.median(key, 'server_median_ms'):.1f} / "
                         f"{runs.median(key, 'latency_median_ms'):.2f} ms"])
    return rows


BUILT_ONCE = ("BM_TeapotMesh", "BM_FontFace", "BM_TextMeshes")


def micro_rows(medians, runs, sizes):
    """Each time next to what it is part of: a frame of the program at the same view size (the
    first size where none is named), or for what is built once, the program's first frame."""
    def frame_ms(size):
        return 1000.0 / runs.median(("program", size), "fps")

    rows = []
    for name, milliseconds, error in medians:
        if error:
            rows.append([name, "skipped: " + error, "", ""])
            continue
        if name.startswith(BUILT_ONCE):
            whole = runs.median(("program", sizes[0]), "first_frame_ms")
            what = f"first frame {sizes[0]}"
        else:
            named = [s for s in sizes if "w:{}/h:{}/".format(*s.split("x")) in name + "/"]
            size = named[0] if named else sizes[0]
            whole = frame_ms(size)
            what = f"frame {size}"
        rows.append([name, f"{milliseconds * 1000.0:.3f}", f"{milliseconds / whole * 100.0:.3g}%",
                     what])
    return rows


def main():
    args = parse_args()
    sizes = [size.strip() for size in args.sizes.split(",") if size.strip()]
    load_before = os.getloadavg()[0]
    runs, samples = measure_frames(args, sizes)
    medians = [] if args.no_micro else measure_micro(args)
    load_after = os.getloadavg()[0]

    renderer = runs.first(("floor_glx", sizes[0], 0), "renderer")
    program_renderer = runs.first(("program", sizes[0]), "renderer")
    print(f"cores: {os.cpu_count()}   GL_RENDERER: {renderer}"
          + ("" if program_renderer == renderer else f" (program: {program_renderer})"))
    print(f"{args.rounds} rounds alternating program and floors; medians; {args.measure:g} s "
          f"measured after {args.warmup:g} s from the first frame; CPU time of the whole "
          f"process, all threads")
    print(f"program: the whole window, Animate on, {samples}x multisampling; load average "
          f"{load_before:.1f} before, {load_after:.1f} after (other work on the machine skews "
          f"the figures)")
    print()
    print(table(frame_rows(runs, sizes, samples),
                ["frames", "fps", "spread", "/ floor 1", "/ floor 2", "CPU ms/frame", "spread",
                 "/ floor 1", "/ floor 2", "floor 1 / floor 2"]))
    print()
    print(table(startup_rows(runs, sizes, samples),
                ["start-up and memory", "program", f"floor_qt {samples}x", "ratio",
                 f"floor_glx {samples}x", "ratio"]))
    print()
    print(table(response_rows(runs, sizes, args.rest),
                ["responsiveness", "median", "spread", "99th pct", "frame time",
                 "from X stamp / from send"]))
    print(f"input to frame: from a drag move or wheel notch reaching the viewer's window to the end "
          f"of the frame showing it, {2 * args.events} events each (XTEST, at random phases); the "
          f"frame time is the program's while animating; last column: the same from the X "
          f"server's time stamp (whole ms) and from the sending client's call")
    if medians:
        print()
        print(table(micro_rows(medians, runs, sizes),
                    ["micro-benchmark (median wall time)", "us", "share", "of the program's"]))
        print("BM_OffscreenFrame: the scene into a framebuffer of one pixel with the view's "
              "projection (full:0, submission without rasterisation) or of the view's size "
              "(full:1, everything but presenting), each finished with glFinish")


if __name__ == "__main__":
    main()
