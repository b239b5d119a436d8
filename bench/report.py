#!/usr/bin/env python3
"""Runs the benchmark programs in alternating rounds and prints one table of medians.

Each frame-rate program prints one line of key=value pairs; every figure of the program is shown
with its ratio to what was measured in the same rounds: reference_glut (the scene's cube, axes
and teapot drawn the fixed-function way through freeglut, no multisampling), floor_glx (a bare
GLX window that only clears) and floor_qt (a window through the viewer's toolkit path that draws
one lit triangle, at the program's sample count). Besides: the gaps between frames through a
zoom tour while rolling against rolling alone (bench_program mode=tour animate=1), and the work of
one frame part by part as the driver counts it (work_measure).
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
                        help="seconds of CPU and wake-ups measured at rest (Animate off, no input)")
    parser.add_argument("--events", type=int, default=200,
                        help="drag moves and as many wheel notches for the latency")
    parser.add_argument("--work-frames", type=int, default=100,
                        help="frames timed for each part of the frame's work")
    parser.add_argument("--before", action="append", default=[], metavar="FOLDER",
                        help="the benchmark programs of another build, whose program is measured "
                             "in the same rounds, just before this one's, to read a change's "
                             "effect in one run; may be given more than once")
    return parser.parse_args()


def run_line(command, first_key="fps"):
    """Runs one program and returns its result line, the one starting with first_key, as a
    dict."""
    completed = subprocess.run(command, capture_output=True, text=True, timeout=120)
    lines = [line for line in completed.stdout.splitlines() if line.startswith(first_key + "=")]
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

    def values(self, key, compute):
        return [compute(r) for r in self.results[key]]


def measure_frames(args, sizes):
    timing = [f"warmup={args.warmup}", f"measure={args.measure}"]
    program = os.path.join(args.bin, "bench_program")
    reference = os.path.join(args.bin, "reference_glut")
    glx = os.path.join(args.bin, "floor_glx")
    qt = os.path.join(args.bin, "floor_qt")
    work = os.path.join(args.bin, "work_measure")
    runs = Runs()
    samples = None
    for round_index in range(args.rounds):
        print(f"round {round_index + 1} of {args.rounds} ...", file=sys.stderr, flush=True)
        for size in sizes:
            for index, folder in enumerate(args.before):
                runs.add(("before", size, index),
                         run_line([os.path.join(folder, "bench_program"), f"size={size}"] + timing))
            result = run_line([program, f"size={size}"] + timing)
            runs.add(("program", size), result)
            if samples is None:
                samples = int(result["samples"])
            for animate in (0, 1):
                runs.add(("latency", size, animate),
                         run_line([program, f"size={size}", "mode=latency", f"animate={animate}",
                                   f"events={args.events}", f"warmup={args.warmup}"]))
            runs.add(("stall", size), run_line([program, f"size={size}", "mode=tour",
                                                "animate=1"] + timing))
            runs.add(("work", size), run_line([work, f"size={size}",
                                               f"frames={args.work_frames}"], "work_size"))
            runs.add(("reference", size), run_line([reference, f"size={size}"] + timing))
            for floor, path in (("floor_glx", glx), ("floor_qt", qt)):
                for floor_samples in sorted({0, samples}):
                    command = [path, f"size={size}", f"samples={floor_samples}"] + timing
                    runs.add((floor, size, floor_samples), run_line(command))
        runs.add(("rest", sizes[0]), run_line([program, f"size={sizes[0]}", "mode=rest",
                                               f"warmup={args.warmup}", f"measure={args.rest}"]))
        runs.add(("tour", sizes[0]), run_line([program, f"size={sizes[0]}", "mode=tour",
                                               f"warmup={args.warmup}"]))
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


def section(rows, header, note=None):
    """One table after a blank line, rows shorter than the header filled out, and its note."""
    print()
    print(table([row + [""] * (len(header) - len(row)) for row in rows], header))
    if note:
        print(note)


def short_name(key):
    """A measured configuration in a few letters: ref, glx 0x, qt 4x, prog."""
    name = {"reference": "ref", "floor_glx": "glx", "floor_qt": "qt", "program": "prog"}[key[0]]
    return name if len(key) < 3 else f"{name} {key[2]}x"


def frame_rows(runs, sizes, samples, befores):
    """One row per program, reference and floor; each figure with its ratios to the one or two
    configurations named in the last column. The programs of other builds come first, each
    against the reference and this build's program."""
    rows = []
    for size in sizes:
        glx0 = ("floor_glx", size, 0)
        reference = ("reference", size)
        program = ("program", size)
        configurations = [(f"before {index + 1} {size}", ("before", size, index),
                           [reference, program]) for index in range(len(befores))]
        configurations += [(f"program {size} {samples}x", program, [reference, glx0]),
                           (f"reference_glut {size} 0x", reference, [glx0])]
        for floor_samples in sorted({0, samples}):
            glx = ("floor_glx", size, floor_samples)
            configurations.append((f"floor_glx {size} {floor_samples}x", glx, [glx0]))
            configurations.append((f"floor_qt {size} {floor_samples}x",
                                   ("floor_qt", size, floor_samples),
                                   [glx0] if glx == glx0 else [glx0, glx]))
        for label, key, others in configurations:
            others = (others + [None])[:2]
            row = [label]
            for field, digits in (("fps", 1), ("cpu_ms_per_frame", 3)):
                value = runs.median(key, field)
                row += [f"{value:.{digits}f}", f"{runs.spread(key, field):.0f}%"]
                row += [ratio(value, runs.median(o, field)) if o else "" for o in others]
            row.append(" / ".join(short_name(o) for o in others if o))
            rows.append(row)
    return rows


def startup_rows(runs, sizes, samples):
    """The program's first frame and peak memory next to the toolkit floor's (one lit triangle),
    the reference's and the raw floor's."""
    others = [("floor_qt", samples), ("reference", None), ("floor_glx", samples)]
    rows = []
    for size in sizes:
        program = ("program", size)
        for label, field, scale, digits in (("first frame ms", "first_frame_ms", 1.0, 0),
                                            ("next 20 frames, longest ms", "early_gap_max_ms",
                                             1.0, 1),
                                            ("peak RSS MiB", "peak_rss_kb", 1.0 / 1024.0, 1)):
            value = runs.median(program, field) * scale
            row = [f"{label} {size}", f"{value:.{digits}f}"]
            for name, other_samples in others:
                key = (name, size) if other_samples is None else (name, size, other_samples)
                other = runs.median(key, field) * scale
                row += [f"{other:.{digits}f}", ratio(value, other)]
            rows.append(row)
    return rows


TOUR_TARGET_MIB = 3.0


def rest_rows(runs, sizes, rest_seconds):
    """At rest: the CPU of the process and the wake-ups of its main thread; after the zoom tour:
    the resident set against its value before the tour."""
    rest = ("rest", sizes[0])
    tour = ("tour", sizes[0])
    rows = [[f"CPU at rest {sizes[0]}, {rest_seconds:g} s",
             f"{runs.median(rest, 'rest_cores'):.4f} core",
             f"{runs.spread(rest, 'rest_cores'):.0f}%", "the whole process, all threads"],
            ["main thread wake-ups at rest", f"{runs.median(rest, 'wakeups_per_s'):.1f} /s",
             f"{runs.spread(rest, 'wakeups_per_s'):.0f}%",
             f"voluntary context switches; involuntary "
             f"{runs.median(rest, 'involuntary_per_s'):.1f} /s; "
             f"{runs.median(rest, 'rest_frames'):.0f} frames drawn"]]
    growth = runs.values(tour, lambda r: (r["rss_end_kb"] - r["rss_start_kb"]) / 1024.0)
    median_growth = statistics.median(growth)
    verdict = "met" if abs(median_growth) <= TOUR_TARGET_MIB else "not met"
    rows.append([f"RSS after the zoom tour {sizes[0]}", f"{median_growth:+.1f} MiB",
                 f"{min(growth):+.1f}..{max(growth):+.1f}",
                 f"{runs.median(tour, 'rss_start_kb') / 1024.0:.1f} MiB before, "
                 f"{runs.median(tour, 'rss_end_kb') / 1024.0:.1f} MiB after; target within "
                 f"{TOUR_TARGET_MIB:g} MiB: {verdict}"])
    return rows


def response_rows(runs, sizes):
    """Input to the end of the frame that shows it, next to the frame time."""
    rows = []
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


def stall_rows(runs, sizes):
    """The gaps between presented frames rolling alone and through the zoom tour, measured in one
    run each round, the tour's longest against the target that run sets; and the time from a
    step of the tour to the frame that draws the detail its view wants."""
    rows = []
    for size in sizes:
        key = ("stall", size)
        for label, name in (("rolling alone", "rolling_gap"), ("zoom tour, rolling", "tour_gap")):
            rows.append([f"{label} {size}", f"{runs.median(key, name + '_median_ms'):.2f} ms",
                         f"{runs.median(key, name + '_p99_ms'):.2f} ms",
                         f"{runs.median(key, name + '_max_ms'):.2f} ms",
                         f"{runs.spread(key, name + '_max_ms'):.0f}%", ""])
        targets = runs.values(key, lambda r: 4.0 * r["rolling_gap_median_ms"] + 4.0)
        met = sum(r["tour_gap_max_ms"] <= target
                  for r, target in zip(runs.results[key], targets))
        rows[-1][-1] = (f"target {statistics.median(targets):.1f} ms (4 x rolling median + 4): "
                        f"met in {met} of {len(targets)} rounds")
        frames = max(runs.values(key, lambda r: r["detail_frames_max"]))
        rows.append([f"step to its detail shown {size}",
                     f"{runs.median(key, 'detail_median_ms'):.2f} ms",
                     f"{runs.median(key, 'detail_p99_ms'):.2f} ms",
                     f"{runs.median(key, 'detail_max_ms'):.2f} ms",
                     f"{runs.spread(key, 'detail_max_ms'):.0f}%",
                     "always the first frame after the step" if frames == 1
                     else f"up to the {frames:.0f}th frame after the step"])
    return rows


# What work_measure draws alone, and which of them differ by a kind's outlines.
WORK_KINDS = (("teapot surfaces", "teapot", None, "tri"),
              ("teapot outlines", "teapot_outlined", "teapot", "lines"),
              ("text surfaces", "texts", None, "tri"),
              ("text outlines", "texts_outlined", "texts", "lines"),
              ("cube edges and axes", "lines", None, "lines"))
WORK_COUNTS = ("primitives", "vertex_shader", "fragment_shader", "samples")
WORK_TIMES = ("submit_ms", "finish_ms")


def work_rows(runs, sizes):
    """One frame's work by kind as the driver counts it at the view the program opens with, and
    the calling thread's time issuing it against its wait for the rasteriser (a kind's outlines:
    the difference their drawing makes)."""
    rows = []
    for size in sizes:
        key = ("work", size)
        if not runs.first(key, "statistics"):
            rows.append([f"{size}: no GL_ARB_pipeline_statistics_query", "", "", "", "", "", "", ""])
        for label, part, without, unit in WORK_KINDS + (("whole frame", "frame", None, ""),
                                                        ("rolling", "frame_rolling", None, "")):
            def value(field):
                figure = runs.median(key, f"{part}_{field}")
                return figure - runs.median(key, f"{without}_{field}") if without else figure
            row = [f"{label} {size}"]
            if runs.first(key, "statistics"):
                counts = [value(field) for field in WORK_COUNTS]
                if part == "frame":
                    triangles = sum(runs.median(key, f"{p}_primitives") for p in ("teapot", "texts"))
                    row.append(f"{triangles:.0f} tri + {counts[0] - triangles:.0f} lines")
                elif part == "frame_rolling":
                    row.append(f"{counts[0]:.0f} prim")
                else:
                    row.append(f"{counts[0]:.0f} {unit}")
                row += [f"{counts[1]:.0f}", f"{counts[2]:.0f}", f"{counts[3]:.0f}",
                        f"{counts[2] / counts[3]:.1f}x" if counts[3] else "-"]
            else:
                row += ["-"] * 5
            if part == "frame":
                row += ["as it opens", ""]
            else:
                timed = "frame" if part == "frame_rolling" else part
                row += [f"{value(field):+.3f}" if without
                        else f"{runs.median(key, f'{timed}_{field}'):.3f}" for field in WORK_TIMES]
            rows.append(row)
        rows[-1].append(f"collect {runs.median(key, 'frame_collect_ms'):.3f} ms, no GL")
    return rows


def clipping_note(runs, sizes):
    """Whether every primitive submitted reached the clipper, as the counts say."""
    parts = [part for _, part, _, _ in WORK_KINDS] + ["frame"]
    differ = [f"{part} {size}" for size in sizes for part in parts
              if runs.first(("work", size), "statistics")
              and runs.median(("work", size), f"{part}_primitives")
              != runs.median(("work", size), f"{part}_clipping_input")]
    return ("primitives reaching the clipper differ from those submitted in: " + ", ".join(differ)
            if differ else "every primitive submitted reached the clipper")


BUILT_ONCE = ("BM_TeapotLevel", "BM_FontFace", "BM_TextMeshes")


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
    section(frame_rows(runs, sizes, samples, args.before),
            ["frames", "fps", "spread", "vs 1", "vs 2", "CPU ms/frame", "spread", "vs 1", "vs 2",
             "1 / 2"],
            "ref: reference_glut, the cube, axes and teapot (no text) drawn the fixed-function way "
            "through freeglut; glx: floor_glx, a bare GLX window that only clears; qt: floor_qt, "
            "the viewer's toolkit path drawing one lit triangle"
            + "".join(f"; before {index + 1}: the program of {folder}"
                      for index, folder in enumerate(args.before)))
    section(startup_rows(runs, sizes, samples),
            ["start-up and memory", "program", f"floor_qt {samples}x", "ratio", "reference 0x",
             "ratio", f"floor_glx {samples}x", "ratio"])
    section(rest_rows(runs, sizes, args.rest),
            ["at rest and after the zoom tour", "median", "spread", ""],
            f"at rest: Animate off, no input, {args.rest:g} s after {args.warmup:g} s; zoom tour: "
            f"Animate off, 12 wheel notches in, Scale Up x 3, 30 in, 70 out, 28 in, Scale Dn x 3 "
            f"(back at the start view), each shown before the next; the resident set "
            f"{args.warmup:g} s after the first frame and after the tour")
    section(response_rows(runs, sizes),
            ["responsiveness", "median", "spread", "99th pct", "frame time",
             "from X stamp / from send"],
            f"input to frame: from a drag move or wheel notch reaching the viewer's window to the "
            f"end of the frame showing it, {2 * args.events} events each (XTEST, at random "
            f"phases); the frame time is the program's while animating; last column: the same "
            f"from the X server's time stamp (whole ms) and from the sending client's call")
    section(stall_rows(runs, sizes),
            ["gaps between presented frames", "median", "99th pct", "longest", "spread", ""],
            f"Animate on: {args.measure:g} s of rolling alone, then the zoom tour above, in one "
            f"run; step to its detail shown: from a wheel notch or click reaching the program to "
            f"the end of the first frame that draws the teapot and both texts at the levels of "
            f"detail the view wants")
    section(work_rows(runs, sizes),
            ["work per frame", "submitted", "vertex shader", "fragment shader", "samples passed",
             "frag/sample", "submit ms", "glFinish ms", ""],
            f"work_measure: the view the program opens with, drawn offscreen by the program's "
            f"renderer; counts from GL_ARB_pipeline_statistics_query (primitives submitted, shader "
            f"invocations) and GL_SAMPLES_PASSED; times on the calling thread, medians of "
            f"{args.work_frames} frames with the teapot rolling: issuing the GL calls, then "
            f"waiting in glFinish for the rasteriser's threads; rolling: one such frame counted, "
            f"the still texts copied in from the frame before; {clipping_note(runs, sizes)}")
    if medians:
        section(micro_rows(medians, runs, sizes),
                ["micro-benchmark (median wall time)", "us", "share", "of the program's"],
                "BM_OffscreenFrame: the scene into a framebuffer of one pixel with the view's "
                "projection (full:0, submission without rasterisation) or of the view's size "
                "(full:1, everything but presenting), each finished with glFinish")

if __name__ == "__main__":
    main()
