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

Each include is taken for the file the compiler would find, however it is spelled: beside the
including file first when quoted, then through the include roots, following "." and ".." and the
roots' links into src/. "../ui/Types.h" in a file of src/scene/ and <scene/../ui/Types.h> are
both the ui's header, and refused there; a path that climbs out of src/ or out of the include
roots, or out of the system's include folders, is refused wherever it leads.

Library headers are held to the same order: Qt only in ui, render, viewer, offscreen and app;
OpenGL only in render, viewer and offscreen; GLU only in the tessellation adapter; FreeType and
fontconfig only in geometry/text.
"""

import collections
import pathlib
import posixpath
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
SOURCES = re.compile(r"\b(?:add_library|target_sources)\(\s*(mirbo_\w+)([^)]*)\)")
INCLUDE_ROOT = re.compile(r"\bmirbo_include_root\(\s*(mirbo_\w+)\s*(OWN_HEADERS)?\s*\)")
EMBED_FILES = re.compile(r"\bmirbo_embed_files\(\s*(mirbo_\w+)")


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


def cmake_texts(src):
    """(CMakeLists.txt relative to src/, its folder relative to src/, its text without comments)."""
    for path in sorted(src.rglob("CMakeLists.txt")):
        relative = path.relative_to(src)
        yield (relative.as_posix(), relative.parent.as_posix(),
               re.sub(r"#[^\n]*", "", path.read_text(encoding="utf-8")))


def include_tree(src):
    """The include roots as the build lays them out (cmake/IncludeRoots.cmake).

    Returns (links, folders): links maps a path under include-roots/, as a tuple of names that
    starts with the library, to the path relative to src/ it links to; folders are the paths under
    include-roots/ that are folders of the build tree (include-roots/ itself is ())."""
    headers = collections.defaultdict(list)
    calls = []
    for _, folder, text in cmake_texts(src):
        for library, arguments in SOURCES.findall(text):
            headers[library] += [word for word in arguments.split()
                                 if word.endswith(".h") and not word.startswith(("$", "/"))]
        calls += [(library, folder, own) for library, own in INCLUDE_ROOT.findall(text)]
    links = {}
    for library, folder, own in calls:
        base = () if folder == "." else tuple(folder.split("/"))
        if own:
            for header in headers[library]:
                links[(library, *base, *header.split("/"))] = base + tuple(header.split("/"))
        else:
            links[(library, *base)] = base
    folders = {path[:end] for path in links for end in range(len(path))}
    return links, folders


def embedding_libraries(src):
    """The libraries with embedded files, each in a generated folder "embedded/" of its own."""
    return {library for _, _, text in cmake_texts(src) for library in EMBED_FILES.findall(text)}


class Resolver:
    """Finds the file an #include names as the compiler does.

    A quoted include is looked for in the including file's folder first; then, as an angled one
    is, in the include roots: its own generated folder and the roots of the layers the including
    one sees first, then the others', so that a header the layer may not use is recognised as the
    header it is rather than taken for a system one. "." and ".." are followed as the file
    system follows them: through the links of the include roots into src/, and from there on in
    src/, so that <scene/../ui/Types.h> is the ui's header. A path that climbs out of src/ or out
    of the include roots is refused, for what lies there is no layer's."""

    def __init__(self, src):
        self.src = src
        self.links, self.folders = include_tree(src)
        self.embedding = embedding_libraries(src)

    def resolve(self, layer, relative, kind, name):
        """("file", path relative to src/), ("generated", None), ("out", what it climbs out of),
        or None for a header of the system."""
        names = [part for part in name.split("/") if part not in ("", ".")]
        if kind == '"':
            found = self.walk(("src", tuple(relative.split("/")[:-1])), names)
            if found is not None:
                return found
        for start in self.search_path(layer):
            found = self.walk(start, names)
            if found is not None:
                return found
        return None

    def search_path(self, layer):
        library = LAYERS[layer].library
        own = [("embedded", ())] if library in self.embedding else []
        seen = sorted(LAYERS[name].library for name in sees(layer))
        others = sorted({path[0] for path in self.links} - set(seen))
        return own + [("roots", (root,)) for root in seen + others]

    def walk(self, start, names):
        """Where the names lead from start, one by one as the file system follows them."""
        where, path = start
        for part in names:
            if where == "src" and not self.src.joinpath(*path).is_dir():
                return None  # a file or nothing where the path needs a folder
            if part == "..":
                if not path:
                    return ("out", "src/" if where == "src" else "the include roots")
                path = path[:-1]
                continue
            path += (part,)
            if where == "embedded" and path[0] != "embedded":
                return None
            if where == "roots":
                if path in self.links:
                    where, path = "src", self.links[path]
                elif path not in self.folders:
                    return None
        if where == "src":
            return ("file", "/".join(path)) if self.src.joinpath(*path).is_file() else None
        if where == "embedded":
            return ("generated", None) if len(path) > 1 else None
        return None


def spelled(kind, name):
    return f'"{name}"' if kind == '"' else f"<{name}>"


def include_violations(src):
    resolver = Resolver(src)
    for relative, number, kind, name in includes(src):
        layer = layer_of(relative)
        where = f"src/{relative}:{number}"
        if layer is None:
            yield f"{where}: the file is in no layer (a folder of src/ that LAYERS names)"
            continue
        include = f"{layer} includes {spelled(kind, name)}"
        found = resolver.resolve(layer, relative, kind, name)
        if found is None:
            yield from system_violations(where, include, relative, layer, name)
            continue
        what, target = found
        if what == "out":
            yield f"{where}: {include}, which climbs out of {target}, past every layer"
            continue
        if what == "generated":
            continue
        target_layer = layer_of(target)
        if target_layer is None:
            yield f"{where}: {include}, which resolves to src/{target}, a file in no layer"
        elif target_layer not in sees(layer):
            seen = ", ".join(sorted(sees(layer)))
            yield (f"{where}: {include}, which resolves to src/{target}, a header of "
                   f"{target_layer} ({LAYERS[target_layer].library}): {layer} does not link "
                   f"{target_layer} ({layer} sees only {seen})")


def system_violations(where, include, relative, layer, name):
    header = posixpath.normpath(name)
    if header.split("/")[0] == "..":
        yield f"{where}: {include}, which climbs out of the system's include folders"
        return
    for pattern, allowed, what in SYSTEM_RULES:
        if not pattern.search(header):
            continue
        ok = relative == GLU_FILE if allowed is None else layer in allowed
        if not ok:
            yield f"{where}: {include}: {what} does not belong in {layer}"
        return


def cmake_links(src):
    """{library: (CMakeLists.txt relative to src/, {(PUBLIC or PRIVATE, library linked)})}."""
    libraries = {}
    for relative, _, text in cmake_texts(src):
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
    resolver = Resolver(src)
    edges = collections.Counter()
    for relative, _, kind, name in includes(src):
        source_layer = layer_of(relative)
        found = resolver.resolve(source_layer, relative, kind, name) if source_layer else None
        if found is None or found[0] != "file":
            continue
        target_layer = layer_of(found[1])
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
