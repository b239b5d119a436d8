#!/usr/bin/env python3
"""Checks that both nets of the layers let a layer include what it links and nothing above it.

usage: include_reach.py compiler COMPILE_COMMANDS
       include_reach.py script SRC_DIR CHECK_LAYERS

compiler: a probe source that includes the header of a case is compiled with the flags of a
source file of the layer's own library, as compile_commands.json has them. It must compile where
the layer may include the header, and fail for want of the header where it may not.

script: check-layers.py runs over a copy of src/ in which a file of the layer includes the
header. It must accept the one and reject the other, however the include is spelled (relative to
the file's folder, through the include roots, with "." and ".."), naming the file, the line, the
include and the library it reaches; and it must reject links of the CMakeLists.txt files that go
against its order.

The cases say what the layer order is meant to be (README, Layout): they are not read from the
build.

Exit status 0 when every case holds, 1 otherwise.
"""

import json
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

# (layer, a header of another layer, whether the layer may include it)
CASES = [
    ("scene", "ui/Types.h", False),
    ("scene", "geometry/teapot/TeapotDetail.h", True),
    ("scene", "geometry/tessellation/Triangulation.h", False),  # the text's, linked PRIVATE
    ("core", "ui/Control.h", False),
    ("ui", "scene/Scene.h", False),
    ("geometry", "geometry/teapot/TeapotMesh.h", False),  # the base files share the folder
    ("geometry/teapot", "geometry/text/FontFace.h", False),
    ("geometry/teapot", "geometry/Mesh.h", True),
    ("geometry/lines", "geometry/teapot/TeapotMesh.h", False),
    ("geometry/text", "geometry/tessellation/Triangulation.h", True),
    ("render", "geometry/Mesh.h", True),  # through the scene, which links it PUBLIC
    ("render", "geometry/lines/CubeEdges.h", False),  # the scene links the lines PRIVATE
    ("render", "viewer/SceneViewer.h", False),
    ("render", "ui/Types.h", False),
    ("viewer", "ui/Types.h", True),
    ("viewer", "Main.h", False),
    ("viewer", "offscreen/OffscreenRenderer.h", False),
    ("offscreen", "viewer/FrameDriver.h", True),
    ("offscreen", "render/Renderer.h", True),  # through the viewer, which links it PUBLIC
    ("offscreen", "Main.h", False),
    ("app", "offscreen/OffscreenRenderer.h", False),  # the program does not link it
    ("app", "viewer/SceneViewer.h", True),
    ("app", "geometry/text/FontFace.h", False),
]

# The library of each layer, named by the folder its objects are built in.
LIBRARIES = {
    "geometry": "mirbo_geometry",
    "geometry/lines": "mirbo_lines",
    "geometry/teapot": "mirbo_teapot",
    "geometry/tessellation": "mirbo_tessellation",
    "geometry/text": "mirbo_text",
    "core": "mirbo_core",
    "ui": "mirbo_ui",
    "scene": "mirbo_scene",
    "render": "mirbo_render",
    "viewer": "mirbo_viewer",
    "offscreen": "mirbo_offscreen",
    "app": "mirbo_app",
}

# The second net alone: what the compiler cannot tell. A file finds a header beside it before it
# looks in the include roots, and ".." leads from the folder it is in, or through the links of the
# include roots, back into src/ or into the roots of other libraries: each spelling of a header
# must be taken for the header it reaches. (layer, or a folder of it that the case adds a file
# to, the include as written, what the refusal names: the library whose header it reaches where
# the layer may not use it, or what it climbs out of; None where it is accepted)
SPELLING_CASES = [
    ("geometry", '"teapot/TeapotMesh.h"', "mirbo_teapot"),
    ("geometry", '"./teapot/TeapotMesh.h"', "mirbo_teapot"),
    ("scene", '"../ui/Types.h"', "mirbo_ui"),
    ("scene", '"./../ui/Types.h"', "mirbo_ui"),
    ("scene", '"../scene/../ui/Types.h"', "mirbo_ui"),
    ("scene", '"scene/../ui/Types.h"', "mirbo_ui"),
    ("scene", "<scene/../ui/Types.h>", "mirbo_ui"),
    ("scene", "<./scene/./../ui/Types.h>", "mirbo_ui"),
    ("scene", "<ui/Types.h>", "mirbo_ui"),
    ("scene", "<../mirbo_ui/ui/Types.h>", "mirbo_ui"),  # from its own root to the ui's
    ("scene", '"../../src/ui/Types.h"', "out of src/"),
    ("scene", "<../../include-roots/mirbo_ui/ui/Types.h>", "out of the include roots"),
    ("scene", "<glm/../../../src/ui/Types.h>", "out of the system's include folders"),
    ("core", "<core/../ui/Control.h>", "mirbo_ui"),
    ("render", '"../viewer/SceneViewer.h"', "mirbo_viewer"),
    ("geometry/teapot", '"../text/FontFace.h"', "mirbo_text"),
    ("geometry/lines", "<geometry/lines/../teapot/TeapotMesh.h>", "mirbo_teapot"),
    ("geometry/text", "<geometry/text/../../scene/Scene.h>", "mirbo_scene"),
    ("geometry/teapot", '"../Mesh.h"', None),
    ("geometry/teapot", '"./../teapot/TeapotMesh.h"', None),
    ("render", "<scene/../geometry/Mesh.h>", None),  # through the scene, which links it PUBLIC
    ("scene/parts", '"../Scene.h"', None),
]

# Links against the order, written into a copy of a CMakeLists.txt: (file relative to src/, the
# link as written, the link that replaces it).
LINK_CASES = [
    ("scene/CMakeLists.txt", "PRIVATE mirbo_lines", "PRIVATE mirbo_lines mirbo_ui"),
    ("scene/CMakeLists.txt", "PRIVATE mirbo_lines", "PUBLIC mirbo_lines"),
    ("geometry/teapot/CMakeLists.txt", "PUBLIC mirbo_geometry", "PUBLIC mirbo_geometry mirbo_text"),
    ("CMakeLists.txt", "PUBLIC mirbo_viewer", "PUBLIC mirbo_offscreen mirbo_viewer"),
]


def report(failures, what, ok):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)


def expectation(allowed):
    return "may include" if allowed else "may not include"


def library_command(entries, library):
    """The compile command (arguments, directory) of one source file of `library`."""
    for entry in entries:
        arguments = shlex.split(entry["command"])
        output = arguments[arguments.index("-o") + 1]
        if f"/CMakeFiles/{library}.dir/" in "/" + output:
            source = arguments.index("-c")
            del arguments[source:source + 2]
            del arguments[arguments.index("-o"):arguments.index("-o") + 2]
            return arguments, entry["directory"]
    sys.exit(f"no source file of {library} in the compile commands")


def check_compiler(compile_commands):
    entries = json.loads(pathlib.Path(compile_commands).read_text(encoding="utf-8"))
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        probe = pathlib.Path(scratch) / "probe.cpp"
        for layer, header, allowed in CASES:
            arguments, directory = library_command(entries, LIBRARIES[layer])
            probe.write_text(f'#include "{header}"\n', encoding="utf-8")
            run = subprocess.run(arguments + ["-fsyntax-only", str(probe)], cwd=directory,
                                 capture_output=True, text=True, check=False)
            missing = (f"{header}: No such file or directory" in run.stderr or
                       f"'{header}' file not found" in run.stderr)
            ok = run.returncode == 0 if allowed else run.returncode != 0 and missing
            report(failures, f"compiler: {layer} {expectation(allowed)} {header}", ok)
            if not ok:
                print(run.stderr[-3000:])
    return failures


def file_of(src, layer):
    """A source file of the layer, relative to src/."""
    folder = src if layer == "app" else src / layer
    return sorted(folder.glob("*.cpp"))[0].relative_to(src)


def run_script(check_layers, src):
    run = subprocess.run([sys.executable, check_layers, str(src)], capture_output=True, text=True,
                         check=False)
    return run.returncode, run.stderr


def with_change(src, relative, change, check):
    """check() over src/ with one file changed, then the file as it was."""
    path = src / relative
    original = path.read_text(encoding="utf-8")
    path.write_text(change(original), encoding="utf-8")
    try:
        return check()
    finally:
        path.write_text(original, encoding="utf-8")


def check_spelling(check_layers, src, folder, include, reached):
    """The script over src/ with a file of the folder including `include`: refused with a message
    that names the file, the line, the include as written and the library it reaches, or
    accepted."""
    added = not (src / folder).is_dir()
    if added:
        (src / folder).mkdir()
        (src / folder / "Probe.cpp").write_text("", encoding="utf-8")
    relative = file_of(src, folder)
    line = len((src / relative).read_text(encoding="utf-8").splitlines()) + 1
    try:
        status, errors = with_change(src, relative, lambda text: text + f"#include {include}\n",
                                     lambda: run_script(check_layers, src))
    finally:
        if added:
            shutil.rmtree(src / folder)
    failures = []
    if reached is None:
        report(failures, f"script: {folder} may include {include}", status == 0)
        if status != 0:
            print(errors)
        return failures
    where = f"src/{relative.as_posix()}:{line}:"
    message = next((text for text in errors.splitlines() if text.startswith(where)), "")
    ok = status == 1 and include in message and reached in message
    report(failures, f"script: {folder} may not include {include} ({reached})", ok)
    return failures


def check_script(src_dir, check_layers):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        src = pathlib.Path(scratch) / "src"
        shutil.copytree(src_dir, src)
        status, errors = run_script(check_layers, src)
        report(failures, "script: accepts src/ as it is", status == 0)
        if status != 0:
            print(errors)
        for layer, header, allowed in CASES:
            relative = file_of(src, layer)
            status, errors = with_change(src, relative,
                                         lambda text, h=header: text + f'#include "{h}"\n',
                                         lambda: run_script(check_layers, src))
            flagged = f'src/{relative.as_posix()}:' in errors and f'"{header}"' in errors
            ok = status == 0 if allowed else status == 1 and flagged
            report(failures, f"script: {layer} {expectation(allowed)} {header}", ok)
        for folder, include, reached in SPELLING_CASES:
            failures += check_spelling(check_layers, src, folder, include, reached)
        for relative, link, replacement in LINK_CASES:
            status, errors = with_change(src, relative,
                                         lambda text, a=link, b=replacement: text.replace(a, b),
                                         lambda: run_script(check_layers, src))
            ok = status == 1 and f"src/{relative}:" in errors
            report(failures, f"script: rejects {replacement} in {relative}", ok)
    return failures


def main(arguments):
    if arguments[:1] == ["compiler"] and len(arguments) == 2:
        failures = check_compiler(arguments[1])
    elif arguments[:1] == ["script"] and len(arguments) == 3:
        failures = check_script(pathlib.Path(arguments[1]), arguments[2])
    else:
        sys.exit(__doc__)
    if failures:
        print(f"{len(failures)} case(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
