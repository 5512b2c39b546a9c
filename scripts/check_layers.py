#!/usr/bin/env python3
"""Checks that the code's arrows point one way (see the layer list below).

Usage: scripts/check_layers.py [--root SOURCE_DIR] BUILD_DIR

SOURCE_DIR is the tree BUILD_DIR was configured from (default: this project).

1. Include lines: a file includes only headers of its own module or of a
   module in a lower layer; two modules of one layer never include each
   other; product code never includes the tests' or benchmarks' code. The
   engine's rooms are layers of their own, so the same holds inside engine/.
   The outside libraries (SDL, GL, Bullet, SQLite, curl) are included only
   in the rooms that wrap them (PLATFORM below), the engine room's own tests
   and the benchmarks, which time the raw libraries beside our code.
2. The targets, read from CMake's file API in BUILD_DIR: the link graph of
   our libraries has no cycle and no library links one in a higher layer or
   a sibling; no target outside a library's rooms links that outside library
   directly or sees its include folder (which a PUBLIC link passes upwards).

Prints one line per broken arrow and exits 1 when there is any.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from pathlib import Path

# Lowest first. A module is a folder; a deeper entry wins over a shallower one
# (game/crowd is its own module, not part of game/). Modules of one layer are
# siblings: neither includes nor links the other.
LAYERS = [
    # The engine's rooms: the core; the host's differences; what builds on
    # the core alone; the device and the simulations; what draws, sounds and
    # talks to the network; the widgets, drawn by the renderer.
    ["engine/core"],
    ["engine/platform"],
    ["engine/serialize", "engine/tween", "engine/input", "engine/prefs"],
    ["engine/device", "engine/physics", "engine/anim"],
    ["engine/render", "engine/net", "engine/audio"],
    ["engine/ui"],
    ["sdk"],
    ["common"],
    ["store"],
    ["ui", "services"],
    ["game/crowd"],
    ["game/battle"],
    ["game/content", "game/progress"],
    ["game/level"],
    ["app/scenes"],
    ["app/varnok", "tools"],
]
# Above every layer: they may include and link anything, and nothing below includes them.
TOP = ["tests", "bench"]

RANK = {module: rank for rank, layer in enumerate(LAYERS) for module in layer}


def engine_or_sdk(module):
    return module == "sdk" or module.startswith("engine/")


class Outside:
    """An outside library: how its headers, its link names and its include folder look, and who may use it."""

    def __init__(self, name, header, link, include_dir, may_use):
        self.name = name
        self.header = re.compile(r"(?:" + header + r")[^>\"]*")
        self.link = re.compile(link)
        self.include_dir = re.compile(include_dir) if include_dir else None
        self.may_use = may_use


PLATFORM = [
    Outside("SDL", r"SDL\w*\.h|SDL2/", r"^SDL2\w*::|/libSDL2", r"/SDL2$", engine_or_sdk),
    Outside("GL", r"GL/|GLES\d?/|EGL/", r"^OpenGL::|/lib(GL|GLES\w*|EGL)\.", None, engine_or_sdk),
    Outside("Bullet", r"bullet/|bt[A-Z]\w*\.h|Bullet\w*/|LinearMath/", r"Bullet\w*|LinearMath", r"/bullet$",
            lambda module: module == "engine/physics"),
    Outside("SQLite", r"sqlite3\.h", r"^SQLite::|/libsqlite3", None, lambda module: module == "engine/prefs"),
    Outside("curl", r"curl/", r"^CURL::|/libcurl", None, lambda module: module == "engine/platform"),
]
ANGLE_INCLUDE = re.compile(r"#\s*include\s*[<\"]([^>\"]+)[>\"]")
OWN_INCLUDE = re.compile(r"#\s*include\s*\"([^\"]+)\"")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def module_of(path):
    """The module a source-relative path belongs to, or None outside the layers."""
    parts = Path(path).parts
    for depth in (2, 1):
        candidate = "/".join(parts[:depth])
        if len(parts) >= depth and candidate in RANK:
            return candidate
    return None


def arrow_error(source, target):
    """Why the module `source` may not depend on `target`, or None when it may."""
    if source == target or target is None:
        return None
    if RANK[target] < RANK[source]:
        return None
    if RANK[target] == RANK[source]:
        return f"{source} and {target} are siblings in one layer"
    return f"{target} is in a higher layer than {source}"


def outside_library(header):
    """The outside library a header (as written in an include line) belongs to, or None."""
    for library in PLATFORM:
        if library.header.fullmatch(header):
            return library
    return None


def platform_room(root, rel, source):
    """The module whose outside libraries the file may include: its own, or for an
    engine room's tests that room's. None for the benchmarks, which may include any."""
    top = rel.parts[0]
    if top == "bench":
        return None
    if top == "tests" and len(rel.parts) > 2 and (root / "engine" / rel.parts[1]).is_dir():
        return f"engine/{rel.parts[1]}"
    return source or ""


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = Path(dirpath).relative_to(root)
        dirnames[:] = sorted(d for d in dirnames
                             if not d.startswith(".") and not (rel_dir == Path(".") and d.startswith("build")))
        for name in sorted(filenames):
            rel = rel_dir / name
            if rel.suffix in SOURCE_SUFFIXES:
                yield rel


def check_includes(root):
    errors = []
    layer_tops = {m.split("/")[0] for m in RANK}
    for rel in source_files(root):
        top = rel.parts[0]
        source = module_of(rel)
        if source is None and top not in TOP:
            if top in layer_tops:
                errors.append(f"{rel}: folder {rel.parent} is in no layer; add it to LAYERS in {Path(__file__).name}")
            continue
        room = platform_room(root, rel, source)
        text = (root / rel).read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            if not line.lstrip().startswith("#"):
                continue
            header = ANGLE_INCLUDE.search(line)
            library = outside_library(header.group(1)) if header else None
            if library and room is not None and not library.may_use(room):
                errors.append(f"{rel}:{number}: includes <{header.group(1)}>: {library.name} stays inside its "
                              f"engine rooms, not {room or top}")
            own = OWN_INCLUDE.search(line)
            if not own or source is None:
                continue
            included = own.group(1)
            if not (root / included).is_file():
                continue
            if Path(included).parts[0] in TOP:
                errors.append(f"{rel}:{number}: includes {included}: product code never includes test or benchmark code")
                continue
            why = arrow_error(source, module_of(included))
            if why:
                errors.append(f"{rel}:{number}: includes {included}: {why}")
    return errors


def read_targets(build_dir):
    """{target: (type, module, include folders, names it links directly)} for our targets.

    CMake's file API names each target's folder and its include folders; its
    graphviz output gives the direct target_link_libraries edges, outside
    libraries included (the file API's dependency lists are closed over links
    and leave out the edges that close a cycle).
    """
    query = build_dir / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True, exist_ok=True)
    query.touch()
    dot = build_dir / "link-graph" / "libraries.dot"
    subprocess.run(["cmake", f"--graphviz={dot}", str(build_dir)], check=True, stdout=subprocess.DEVNULL)
    reply = build_dir / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json"), key=lambda f: f.stat().st_mtime).read_text())
    codemodel_file = next(o["jsonFile"] for o in index["objects"] if o["kind"] == "codemodel")
    codemodel = json.loads((reply / codemodel_file).read_text())
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot.read_text()))
    links = {}
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot.read_text()):
        if source in names and target in names:
            links.setdefault(names[source], set()).add(names[target])
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        target = json.loads((reply / entry["jsonFile"]).read_text())
        if target["type"] not in ("STATIC_LIBRARY", "OBJECT_LIBRARY", "EXECUTABLE"):
            continue
        includes = {i["path"] for group in target.get("compileGroups", []) for i in group.get("includes", [])}
        name = target["name"]
        targets[name] = (target["type"], module_of(target["paths"]["source"]), includes, links.get(name, set()))
    return targets


def find_cycle(graph):
    """One cycle of library names as a list, or None."""
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in sorted(graph[name]):
            if dep not in graph:
                continue
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        stack.pop()
        state[name] = "done"
        return None

    for name in sorted(graph):
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def check_targets(build_dir):
    targets = read_targets(build_dir)
    libraries = {name: t for name, t in targets.items() if t[0] != "EXECUTABLE"}
    errors = []
    cycle = find_cycle({name: t[3] for name, t in libraries.items()})
    if cycle:
        errors.append("link cycle: " + " -> ".join(cycle))
    for name, (kind, module, includes, deps) in sorted(targets.items()):
        if module is None:
            continue
        for dep in sorted(deps):
            if dep in libraries:
                why = arrow_error(module, libraries[dep][1]) if kind != "EXECUTABLE" else None
                if why:
                    errors.append(f"library {name} links {dep}: {why}")
                continue
            for library in PLATFORM:
                if library.link.search(dep) and not library.may_use(module):
                    errors.append(f"{name} ({module}) links {dep}: only {library.name}'s engine rooms link it")
        for folder in sorted(includes):
            for library in PLATFORM:
                if library.include_dir and library.include_dir.search(folder) and not library.may_use(module):
                    errors.append(f"{name} ({module}) sees {library.name}'s include folder {folder}: "
                                  f"a library below links it PUBLIC")
    return errors, len(libraries)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("build_dir", type=Path)
    args = parser.parse_args()
    errors = check_includes(args.root.resolve())
    target_errors, libraries = check_targets(args.build_dir.resolve())
    errors += target_errors
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} arrow(s) point the wrong way")
        return 1
    print(f"arrows point one way: includes and {libraries} libraries checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
