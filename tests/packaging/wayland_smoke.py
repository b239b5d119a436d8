#!/usr/bin/env python3
"""Starts the program on a private headless Wayland compositor and checks that it runs natively
there: its window is a toplevel with the program's title and app id, and its 3D view, a
subsurface of that window, presents a frame (a buffer attached and committed).

usage: wayland_smoke.py PROGRAM FORM_DESCRIPTION

The title and the size of the 3D view are the ones the program's form description designs.

Exit status 0 when it does, 1 when it does not or when no compositor can be run here.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOCKET = "mirbo-smoke"
APP_ID = "io.github.mirbo.MirboGLScene"
COMPOSITOR_WAIT = 10.0
FRAME_WAIT = 15.0
STAY_ALIVE = 3.0  # seconds the program must keep running

REQUEST = re.compile(r"->\s+(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
# Where the width and height stand among the arguments of requests that make a buffer.
BUFFER_SIZE_ARGUMENTS = {"create_buffer": 2, "create_prime_buffer": 2, "create_immed": 1}
OBJECT = re.compile(r"(\w+)@(\d+)")


def designed(form_text, component, prop):
    """The text of a property set in a component's own block of the form description."""
    depth = 0
    for line in form_text.splitlines():
        if depth == 0:
            depth = 1 if re.match(r"^\s*%s\s*:\s*\w+\s*\{\s*$" % component, line) else 0
            continue
        match = re.match(r"^\s*%s\s*=\s*(.*?)\s*$" % prop, line)
        if depth == 1 and match:
            return match.group(1)
        depth += line.count("{") - line.count("}")
        if depth == 0:
            break
    sys.exit("the form description sets no %s of %s" % (prop, component))


def cannot_run(reason):
    print("FAIL: cannot run the check: " + reason)
    sys.exit(1)


class ProtocolLog:
    """What the program's requests, as printed with WAYLAND_DEBUG=1, say it did."""

    def __init__(self):
        self.title = None
        self.app_id = None
        self.toplevel_surface = None
        self.subsurfaces = {}  # child wl_surface id -> parent wl_surface id
        self.buffer_sizes = {}  # wl_buffer id -> (width, height), where the request shows it
        self.attached = {}  # wl_surface id -> wl_buffer id attached since its last commit
        self.frame = None  # (surface, parent, buffer) of the first committed subsurface buffer

    def read(self, text):
        for line in text.splitlines():
            match = REQUEST.search(line)
            if match:
                self.request(match.group(1), match.group(2), match.group(3), match.group(4))

    def request(self, interface, ident, name, arguments):
        objects = OBJECT.findall(arguments)
        if interface == "xdg_toplevel" and name == "set_title":
            self.title = arguments.strip('"')
        elif interface == "xdg_toplevel" and name == "set_app_id":
            self.app_id = arguments.strip('"')
        elif interface == "xdg_wm_base" and name == "get_xdg_surface":
            self.toplevel_surface = objects[1][1]
        elif interface == "wl_subcompositor" and name == "get_subsurface":
            self.subsurfaces[objects[1][1]] = objects[2][1]
        elif arguments.startswith("new id wl_buffer@"):
            self.buffer_created(name, arguments)
        elif interface == "wl_surface" and name == "attach":
            self.attached[ident] = objects[0][1] if objects else None
        elif interface == "wl_surface" and name == "commit":
            self.commit(ident)
        elif interface == "wl_surface" and name == "destroy":
            self.subsurfaces.pop(ident, None)
            self.attached.pop(ident, None)

    def buffer_created(self, name, arguments):
        values = [value.strip() for value in arguments.split(",")]
        buffer = values[0].split("@")[1]
        self.buffer_sizes.pop(buffer, None)
        first = BUFFER_SIZE_ARGUMENTS.get(name)
        if first is not None and len(values) > first + 1:
            try:
                self.buffer_sizes[buffer] = (int(values[first]), int(values[first + 1]))
            except ValueError:
                pass

    def commit(self, surface):
        buffer = self.attached.pop(surface, None)
        if self.frame is None and buffer is not None and surface in self.subsurfaces:
            self.frame = (surface, self.subsurfaces[surface], buffer)


def start_compositor(runtime_dir):
    weston = shutil.which("weston")
    if weston is None:
        cannot_run("weston is not installed")
    log_path = os.path.join(runtime_dir, "weston.log")
    command = [weston, "--backend=headless-backend.so", "--socket=" + SOCKET, "--idle-time=0",
               "--use-pixman", "--width=1024", "--height=768", "--no-config",
               "--log=" + log_path]
    environment = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir)
    compositor = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.STDOUT)
    deadline = time.monotonic() + COMPOSITOR_WAIT
    while not os.path.exists(os.path.join(runtime_dir, SOCKET)):
        if compositor.poll() is not None or time.monotonic() > deadline:
            stop(compositor)
            with open(log_path, errors="replace") as log:
                cannot_run("weston cannot run here:\n" + log.read()[-2000:])
        time.sleep(0.05)
    return compositor


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def describe(log, view_size):
    seen = [
        "title: %r" % log.title,
        "app id: %r" % log.app_id,
        "toplevel surface: %s" % ("wl_surface@" + log.toplevel_surface
                                  if log.toplevel_surface else None),
        "subsurfaces: %s" % (", ".join("wl_surface@%s of wl_surface@%s" % item
                                       for item in log.subsurfaces.items()) or None),
    ]
    if log.frame:
        surface, parent, buffer = log.frame
        size = log.buffer_sizes.get(buffer)
        seen.append("3D view frame: wl_buffer@%s%s attached to wl_surface@%s and committed"
                    % (buffer, " (%d x %d)" % size if size else "", surface))
    else:
        seen.append("3D view frame: none (no buffer attached to and committed on a subsurface;"
                    " the %d x %d view was never drawn)" % view_size)
    return "\n".join("  " + line for line in seen)


def failures(log, title, view_size):
    found = []
    if log.title != title:
        found.append("window title is %r, not %r" % (log.title, title))
    if log.app_id != APP_ID:
        found.append("app id is %r, not %r" % (log.app_id, APP_ID))
    if log.frame is None:
        found.append("the 3D view presented no frame")
    else:
        surface, parent, buffer = log.frame
        size = log.buffer_sizes.get(buffer)
        if parent != log.toplevel_surface:
            found.append("the drawn subsurface belongs to wl_surface@%s, not to the window"
                         % parent)
        if size is not None and size != view_size:
            found.append("the frame is %d x %d, not %d x %d" % (size + view_size))
    return found


def run(program, title, view_size, runtime_dir):
    compositor = start_compositor(runtime_dir)
    environment = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir, WAYLAND_DISPLAY=SOCKET,
                       QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1")
    environment.pop("DISPLAY", None)  # no way back to X11
    output_path = os.path.join(runtime_dir, "program.log")
    with open(output_path, "w") as output:
        viewer = subprocess.Popen([program], env=environment, stdout=output,
                                  stderr=subprocess.STDOUT)
    started = time.monotonic()
    log = ProtocolLog()
    try:
        while True:
            time.sleep(0.1)
            elapsed = time.monotonic() - started
            exited = viewer.poll() is not None
            log = ProtocolLog()
            with open(output_path, errors="replace") as output:
                text = output.read()
            log.read(text)
            if "Could not load the Qt platform plugin \"wayland\"" in text:
                cannot_run("the Qt Wayland platform plugin is not installed (qt6-wayland)")
            if exited or (log.frame and elapsed >= STAY_ALIVE) or elapsed > FRAME_WAIT:
                break
    finally:
        stop(viewer)
        stop(compositor)

    print("The program on a headless Wayland compositor:")
    print(describe(log, view_size))
    problems = failures(log, title, view_size)
    if exited:
        problems.append("the program exited after %.1f s with status %s"
                        % (elapsed, viewer.returncode))
        problems.append("its last output:\n" + "\n".join(
            line for line in text.splitlines() if not line.startswith("["))[-2000:])
    if problems:
        print("FAIL:\n" + "\n".join("  " + problem for problem in problems))
        return 1
    print("PASS: running after %.1f s" % elapsed)
    return 0


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program = sys.argv[1]
    with open(sys.argv[2]) as form:
        form_text = form.read()
    title = designed(form_text, "fMain", "Caption").strip('"')
    view_size = (int(designed(form_text, "GLSceneViewer1", "Width")),
                 int(designed(form_text, "GLSceneViewer1", "Height")))
    runtime_dir = tempfile.mkdtemp(prefix="mirbo-wayland-")  # private: mode 0700
    try:
        return run(program, title, view_size, runtime_dir)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
