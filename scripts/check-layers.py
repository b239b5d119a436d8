#!/usr/bin/env python3
"""Checks that every #include in src/ looks down the layers, and prints the include graph.

    scripts/check-layers.py [SRC_DIR]           fails (exit 1) on any include or link against the
                                                order
    scripts/check-layers.py --graph [SRC_DIR]   prints layer -> layer edges with their counts, and
                                                how each is reached when not by a link of its own

Each layer is a folder of src/ and the library built from it; the files at the top of src/ are
the main window (app). A layer sees its own headers, those of the layers it links, and what
those link PUBLIC, and so on down: the reach the compiler has through the libraries' include
roots (cmake/IncludeRoots.cmake), of which this check is a second net. LAYERS states the links;
the check also fails where the CMakeLists.txt files of src/ link otherwise, so that both nets
hold the same order.

Library headers are held to the same order: Qt only in ui, render, viewer, offscreen and app;
OpenGL only in render, viewer and offscreen; GLU only in the tessellation adapter; FreeType and
fontconfig only in geometry/text.
"""

import collections
import pathlib
import re
import sys

Layer = collections.namedtuple("Layer", "library public private")

# Each layer's library and the layers it links, PUBLIC (its users see them too) and PRIVATE.
LAYERS = {
    # Meshes and line sets: pure data and maths, no toolkit, no GL.
    "geometry": Layer("mirbo_geometry", (), ()),
    "geometry/lines": Layer("mirbo_lines", ("geometry",), ()),
    "geometry/teapot": Layer("mirbo_teapot", ("geometry",), ()),
    "geometry/tessellation": Layer("mirbo_tessellation", (), ()),
    "geometry/text": Layer("mirbo_text", ("geometry",), ("geometry/tessellation",)),
    # Components and the idle-processing interface.
    "core": Layer("mirbo_core", (), ()),
    # The windowing layer over Qt.
    "ui": Layer("mirbo_ui", ("core",), ()),
    # The scene graph: no toolkit, no GL.
    "scene": Layer("mirbo_scene", ("core", "geometry", "geometry/teapot"),
                   ("geometry/lines", "geometry/text")),
    # All GL code.
    "render": Layer("mirbo_render", ("scene",), ()),
    # The viewer control and its window.
    "viewer": Layer("mirbo_viewer", ("render", "ui"), ()),
    # The main window.
    "app": Layer("mirbo_app", ("viewer", "render", "scene", "ui"), ()),
    # The offscreen renderer, for the tests, the tools and the benchmarks; the program does not
    # link it.
    "offscreen": Layer("mirbo_offscreen", ("viewer",), ()),
}

GLU_FILE = "geometry/tessellation/GluTessellator.cpp"

# (pattern of a system header, the layers allowed to include it, what it is)
SYSTEM_RULES = [
    (re.compile(r"GL/glu\.h$"), None, "GLU"),
    (re.compile(r"^(GL/|QOpenGL|QOffscreenSurface)"), {"render", "viewer", "offscreen"}, "OpenGL"),
    (re.compile(r"^(Q[A-Z]|Qt)"), {"ui", "render", "viewer", "offscreen", "app"}, "Qt"),
    (re.compile(r"^(ft2build\.h|freetype/|FT_|fontconfig/)"), {"geometry/text"}, "FreeType"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ADD_LIBRARY = re.compile(r"\badd_library\(\s*(mirbo_\w+)")
LINK_LIBRARIES = re.compile(r"\btarget_link_libraries\(\s*(mirbo_\w+)([^)]*)\)")


def exported(layer):
    """What a layer's users see of it: itself and, through its PUBLIC links, what those export."""
    seen = {layer}
    for below in LAYERS[layer].public:
        seen |= exported(below)
    return seen


def sees(layer):
    """The layers whose headers a layer may include."""
    seen = {layer}
    for below in LAYERS[layer].public + LAYERS[layer].private:
        seen |= exported(below)
    return seen


def layer_of(relative):
    """The layer of a path relative to src/: its deepest folder that is a layer, None if none."""
    path = pathlib.PurePosixPath(relative)
    if len(path.parts) == 1:
        return "app"
    for end in range(len(path.parts) - 1, 0, -1):
        folder = "/".join(path.parts[:end])
        if folder in LAYERS:
            return folder
    return None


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
    """The included project file relative to src/, or None for a generated header.

    As the compiler looks: beside the including file first, then from the include roots."""
    if name.startswith("embedded/"):
        return None  # the including library's own embedded files
    beside = (pathlib.PurePosixPath(relative).parent / name).as_posix()
    return beside if (src / beside).exists() else name


def include_violations(src):
    for relative, number, kind, name in includes(src):
        layer = layer_of(relative)
        where = f"src/{relative}:{number}"
        if layer is None:
            yield f"{where}: the file is in no layer (a folder of src/ that LAYERS names)"
            continue
        if kind == '"':
            target = included_file(src, relative, name)
            if target is None:
                continue
            target_layer = layer_of(target)
            if target_layer not in sees(layer):
                seen = ", ".join(sorted(sees(layer)))
                yield (f"{where}: {layer} includes \"{name}\" of {target_layer}, which it does "
                       f"not link ({layer} sees only {seen})")
            continue
        for pattern, allowed, what in SYSTEM_RULES:
            if not pattern.search(name):
                continue
            ok = relative == GLU_FILE if allowed is None else layer in allowed
            if not ok:
                yield f"{where}: {layer} includes <{name}>: {what} does not belong in {layer}"
            break


def cmake_links(src):
    """{library: (CMakeLists.txt relative to src/, {(PUBLIC or PRIVATE, library linked)})}."""
    libraries = {}
    for path in sorted(src.rglob("CMakeLists.txt")):
        text = re.sub(r"#[^\n]*", "", path.read_text(encoding="utf-8"))
        relative = path.relative_to(src).as_posix()
        for library in ADD_LIBRARY.findall(text):
            libraries.setdefault(library, (relative, set()))
        for library, arguments in LINK_LIBRARIES.findall(text):
            kind = "PUBLIC"
            for word in arguments.split():
                if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    kind = word
                elif word.startswith("mirbo_"):
                    libraries.setdefault(library, (relative, set()))[1].add((kind, word))
    return libraries


def link_violations(src):
    """Where the CMakeLists.txt files link otherwise than LAYERS says."""
    library_layer = {layer.library: name for name, layer in LAYERS.items()}
    found = cmake_links(src)
    for name, layer in LAYERS.items():
        if layer.library not in found:
            yield f"src/: no library {layer.library} for the layer {name}"
            continue
        cmake_file, links = found[layer.library]
        expected = {("PUBLIC", LAYERS[below].library) for below in layer.public}
        expected |= {("PRIVATE", LAYERS[below].library) for below in layer.private}
        for kind, linked in sorted(links - expected):
            yield (f"src/{cmake_file}: {layer.library} links {kind} {linked} "
                   f"({library_layer.get(linked, 'no layer')}), which LAYERS does not say")
        for kind, linked in sorted(expected - links):
            yield f"src/{cmake_file}: {layer.library} does not link {kind} {linked} as LAYERS says"
    for library, (cmake_file, _) in sorted(found.items()):
        if library not in library_layer:
            yield f"src/{cmake_file}: {library} is the library of no layer in LAYERS"


def route(layer, target):
    """How a layer reaches the headers of another: a link of its own, or through which one."""
    if layer is None or target is None:
        return "against the layers"
    links = LAYERS[layer].public + LAYERS[layer].private
    if target in links:
        return ""
    through = [below for below in links if target in exported(below)]
    return f"through {', '.join(through)}" if through else "against the layers"


def graph(src):
    edges = collections.Counter()
    for relative, _, kind, name in includes(src):
        if kind != '"':
            continue
        target = included_file(src, relative, name)
        if target is None:
            continue
        source_layer, target_layer = layer_of(relative), layer_of(target)
        if source_layer != target_layer:
            edges[(source_layer, target_layer)] += 1
    for (a, b), count in sorted(edges.items(), key=lambda edge: tuple(map(str, edge[0]))):
        print(f"{a!s:22} -> {b!s:22} {count:4}  {route(a, b)}".rstrip())


def main(arguments):
    show_graph = "--graph" in arguments
    rest = [a for a in arguments if a != "--graph"]
    src = pathlib.Path(rest[0] if rest else pathlib.Path(__file__).parent.parent / "src")
    if show_graph:
        graph(src)
        return 0
    found = list(link_violations(src)) + list(include_violations(src))
    for message in found:
        print(message, file=sys.stderr)
    if found:
        print(f"{len(found)} link(s) or include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
