#!/usr/bin/env python3
"""Checks that every #include in src/ looks down the layers, and prints the include graph.

    scripts/check-layers.py [SRC_DIR]           fails (exit 1) on any include against the order
    scripts/check-layers.py --graph [SRC_DIR]   prints folder -> folder edges with their counts

The layers, each seeing only itself and what is listed (and so never anything above it):

    geometry   pure data and maths: no toolkit, no GL
    core       components and the idle-processing interface
    ui         the windowing layer over Qt                     sees core
    scene      the scene graph: no toolkit, no GL             sees geometry, core
    render     all GL code                                     sees scene, geometry, core
    viewer     the viewer control and its window, in render/   sees render, ui and what they see
    app        the files at the top of src/: the main window   sees everything

Library headers are held to the same order: Qt only in ui, render, viewer and app; OpenGL only in
render and viewer; GLU only in the tessellation adapter; FreeType and fontconfig only in
geometry/text.
"""

import collections
import pathlib
import re
import sys

SEES = {
    "geometry": {"geometry"},
    "core": {"core"},
    "ui": {"ui", "core"},
    "scene": {"scene", "geometry", "core"},
    "render": {"render", "scene", "geometry", "core"},
    "viewer": {"viewer", "render", "ui", "scene", "geometry", "core"},
    "app": {"app", "viewer", "render", "scene", "ui", "geometry", "core"},
}

# The files of render/ that make up the viewer, a library of their own (src/render/CMakeLists.txt).
VIEWER_FILES = {"render/SceneViewer", "render/ViewerWindow"}

GLU_FILE = "geometry/tessellation/GluTessellator.cpp"

# (pattern of a system header, the folders allowed to include it, what it is)
SYSTEM_RULES = [
    (re.compile(r"GL/glu\.h$"), None, "GLU"),
    (re.compile(r"^(GL/|QOpenGL|QOffscreenSurface)"), {"render", "viewer"}, "OpenGL"),
    (re.compile(r"^(Q[A-Z]|Qt)"), {"ui", "render", "viewer", "app"}, "Qt"),
    (re.compile(r"^(ft2build\.h|freetype/|FT_|fontconfig/)"), {"geometry/text"}, "FreeType"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(relative):
    """The layer of a path relative to src/."""
    path = pathlib.PurePosixPath(relative)
    if str(path.with_suffix("")) in VIEWER_FILES:
        return "viewer"
    return path.parts[0] if len(path.parts) > 1 and path.parts[0] in SEES else "app"


def folder_of(relative):
    """The layer, with geometry's and render's subfolders told apart, for the graph."""
    parts = pathlib.PurePosixPath(relative).parts
    layer = layer_of(relative)
    if layer in ("geometry", "render") and len(parts) > 2:
        return f"{layer}/{parts[1]}"
    return layer


def includes(src):
    """(file relative to src/, line number, kind of include, included name) for every include."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield relative, number, match.group(1), match.group(2)


def included_file(src, relative, name):
    """The included project file relative to src/, or None for a generated header."""
    if name.startswith("embedded/"):
        return None  # the including library's own embedded files
    beside = (pathlib.PurePosixPath(relative).parent / name).as_posix()
    if "/" not in name and (src / beside).exists():
        return beside
    return name


def violations(src):
    for relative, number, kind, name in includes(src):
        layer = layer_of(relative)
        where = f"src/{relative}:{number}"
        if kind == '"':
            target = included_file(src, relative, name)
            if target is None:
                continue
            target_layer = layer_of(target)
            if target_layer not in SEES[layer]:
                seen = ", ".join(sorted(SEES[layer]))
                yield (f"{where}: {layer} includes \"{name}\" of {target_layer}, above it "
                       f"({layer} sees only {seen})")
            continue
        for pattern, allowed, what in SYSTEM_RULES:
            if not pattern.search(name):
                continue
            if allowed is None:
                ok = relative == GLU_FILE
            else:
                ok = layer in allowed or folder_of(relative) in allowed
            if not ok:
                yield f"{where}: {layer} includes <{name}>: {what} does not belong in {layer}"
            break


def graph(src):
    edges = collections.Counter()
    for relative, _, kind, name in includes(src):
        if kind != '"':
            continue
        target = included_file(src, relative, name)
        if target is None:
            continue
        source_folder, target_folder = folder_of(relative), folder_of(target)
        if source_folder != target_folder:
            edges[(source_folder, target_folder)] += 1
    for (a, b), count in sorted(edges.items()):
        print(f"{a:20} -> {b:20} {count}")


def main(arguments):
    show_graph = "--graph" in arguments
    rest = [a for a in arguments if a != "--graph"]
    src = pathlib.Path(rest[0] if rest else pathlib.Path(__file__).parent.parent / "src")
    if show_graph:
        graph(src)
        return 0
    found = list(violations(src))
    for message in found:
        print(message, file=sys.stderr)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
