#!/usr/bin/env python3
"""Checks that the code's arrows point one way (see the layer list below).

Usage: scripts/check_layers.py BUILD_DIR

1. Include lines: a file includes only headers of its own module or of a
   module in a lower layer; two modules of one layer never include each
   other. Only engine/ and sdk/ (and the engine's own tests, and the
   benchmarks, which time the raw libraries beside our code) include the
   platform libraries: SDL, GL, Bullet, SQLite, curl.
2. The library link graph, read from CMake's file API in BUILD_DIR: no cycle,
   and no library of ours links one in a higher layer or a sibling.

Prints one line per broken arrow and exits 1 when there is any.
"""

import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Lowest first. A module is a folder; a deeper entry wins over a shallower one
# (game/crowd is its own module, not part of game/). Modules of one layer are
# siblings: neither includes nor links the other.
LAYERS = [
    ["engine"],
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
# Above every layer: they may include and link anything.
TOP = ["tests", "bench"]

PLATFORM = re.compile(r"#\s*include\s*[<\"](SDL[^>\"]*|GL/[^>\"]*|GLES\d?/[^>\"]*|EGL/[^>\"]*|bullet/[^>\"]*|"
                      r"bt[A-Z][^>\"]*|Bullet\w*/[^>\"]*|sqlite3\.h|curl/[^>\"]*)[>\"]")
OWN_INCLUDE = re.compile(r"#\s*include\s*\"([^\"]+)\"")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}

RANK = {module: rank for rank, layer in enumerate(LAYERS) for module in layer}


def module_of(path):
    """The module a project-relative path belongs to, or None outside the layers."""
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


def check_includes():
    errors = []
    for dirpath, dirnames, filenames in os.walk(ROOT):
        rel_dir = Path(dirpath).relative_to(ROOT)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not (rel_dir == Path(".") and d.startswith("build"))]
        for name in filenames:
            rel = rel_dir / name
            if rel.suffix not in SOURCE_SUFFIXES:
                continue
            top = rel.parts[0]
            source = module_of(rel)
            if source is None and top not in TOP:
                if top in {m.split("/")[0] for m in RANK}:
                    errors.append(f"{rel}: folder {rel.parent} is in no layer; add it to LAYERS in {Path(__file__).name}")
                continue
            engine_test = top == "tests" and len(rel.parts) > 2 and (ROOT / "engine" / rel.parts[1]).is_dir()
            may_use_platform = source in ("engine", "sdk") or engine_test or top == "bench"
            text = (ROOT / rel).read_text(errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                if not line.lstrip().startswith("#"):
                    continue
                platform = PLATFORM.search(line)
                if platform and not may_use_platform:
                    errors.append(f"{rel}:{number}: includes <{platform.group(1)}>: only engine/ and sdk/ use the platform")
                own = OWN_INCLUDE.search(line)
                if not own or source is None:
                    continue
                included = own.group(1)
                if not (ROOT / included).is_file():
                    continue
                why = arrow_error(source, module_of(included))
                if why:
                    errors.append(f"{rel}:{number}: includes {included}: {why}")
    return errors


def read_link_graph(build_dir):
    """{library: (module, set of libraries it links directly)} for the static libraries.

    CMake's file API names each target's folder; its graphviz output gives the
    direct target_link_libraries edges (the file API's dependency lists are
    closed over links and leave out the edges that close a cycle).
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
    folders = {}
    for entry in codemodel["configurations"][0]["targets"]:
        target = json.loads((reply / entry["jsonFile"]).read_text())
        if target["type"] == "STATIC_LIBRARY":
            folders[target["name"]] = target["paths"]["source"]
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', dot.read_text()))
    graph = {name: (module_of(folder), set()) for name, folder in folders.items()}
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', dot.read_text()):
        a, b = names.get(source), names.get(target)
        if a in graph and b in graph:
            graph[a][1].add(b)
    return graph


def find_cycle(graph):
    """One cycle of library names as a list, or None."""
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in sorted(graph[name][1]):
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


def check_links(build_dir):
    graph = read_link_graph(build_dir)
    errors = []
    cycle = find_cycle(graph)
    if cycle:
        errors.append("link cycle: " + " -> ".join(cycle))
    for name, (module, deps) in sorted(graph.items()):
        if module is None:
            continue
        for dep in sorted(deps):
            why = arrow_error(module, graph[dep][0]) if dep in graph else None
            if why:
                errors.append(f"library {name} links {dep}: {why}")
    return errors, len(graph)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build_dir = Path(sys.argv[1]).resolve()
    errors = check_includes()
    link_errors, libraries = check_links(build_dir)
    errors += link_errors
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} arrow(s) point the wrong way")
        return 1
    print(f"arrows point one way: includes and {libraries} libraries checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
