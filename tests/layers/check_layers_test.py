#!/usr/bin/env python3
"""The layer check (scripts/check_layers.py) on small trees: a sound one it must
pass, and for each kind of broken arrow that tree with one violation added,
which it must refuse with a line naming the violation.

Usage: tests/layers/check_layers_test.py [KIND...]   (default: every kind)
"""

import concurrent.futures
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CHECK = ROOT / "scripts" / "check_layers.py"


def library(name, *deps, private=()):
    """A CMakeLists.txt for one static library of the folder's sources."""
    text = f"add_library({name} STATIC {name}.cpp)\ntarget_include_directories({name} PUBLIC ${{FIXTURE_ROOT}})\n"
    if deps:
        text += f"target_link_libraries({name} PUBLIC {' '.join(deps)})\n"
    if private:
        text += f"target_link_libraries({name} PRIVATE {' '.join(private)})\n"
    return text


# A sound tree in the project's shape: engine rooms wrapping stand-ins for the
# outside libraries PRIVATE, two game layers on top, tests and a benchmark.
SOUND = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.25)
project(LayersFixture LANGUAGES CXX)
set(FIXTURE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
# Stand-ins for the outside libraries, with the include folders of the real ones.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FIXTURE_ROOT}/outside/SDL2)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(LinearMath INTERFACE IMPORTED)
set_target_properties(LinearMath PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FIXTURE_ROOT}/outside/bullet)
file(GLOB_RECURSE lists RELATIVE ${FIXTURE_ROOT} */CMakeLists.txt)
list(SORT lists)
foreach(list ${lists})
  get_filename_component(dir ${list} DIRECTORY)
  add_subdirectory(${dir})
endforeach()
""",
    "outside/SDL2/SDL.h": "",
    "outside/bullet/LinearMath/btVector3.h": "",
    "engine/core/CMakeLists.txt": library("engine_core"),
    "engine/core/engine_core.cpp": "",
    "engine/core/object.h": "#pragma once\n",
    "engine/platform/CMakeLists.txt": library("engine_platform", "engine_core", private=["CURL::libcurl"]),
    "engine/platform/engine_platform.cpp": "#include <curl/curl.h>\n#include \"engine/core/object.h\"\n",
    "engine/prefs/CMakeLists.txt": library("engine_prefs", "engine_core", private=["SQLite::SQLite3"]),
    "engine/prefs/engine_prefs.cpp": "#include <sqlite3.h>\n",
    "engine/device/CMakeLists.txt": library("engine_device", "engine_core", "engine_platform", private=["SDL2::SDL2"]),
    "engine/device/engine_device.cpp": "#include <SDL.h>\n",
    "engine/device/device.h": "#pragma once\n#include \"engine/core/object.h\"\n",
    "engine/physics/CMakeLists.txt": library("engine_physics", "engine_core", private=["LinearMath"]),
    "engine/physics/engine_physics.cpp": "#include <btBulletDynamicsCommon.h>\n#include <LinearMath/btVector3.h>\n",
    "engine/physics/physics.h": "#pragma once\n",
    "engine/render/CMakeLists.txt": library("engine_render", "engine_core", private=["SDL2::SDL2"]),
    "engine/render/engine_render.cpp": "#include <SDL.h>\n#include <GLES3/gl3.h>\n",
    "engine/render/render.h": "#pragma once\n#include \"engine/core/object.h\"\n",
    "engine/net/CMakeLists.txt": library("engine_net", "engine_core", "engine_device", "engine_platform"),
    "engine/net/engine_net.cpp": "#include \"engine/device/device.h\"\n",
    "game/crowd/CMakeLists.txt": library("game_crowd", "engine_render", "engine_device", "engine_physics"),
    "game/crowd/game_crowd.cpp": "#include \"engine/render/render.h\"\n#include \"engine/physics/physics.h\"\n",
    "game/crowd/crowd.h": "#pragma once\n",
    "game/level/CMakeLists.txt": library("game_level", "game_crowd"),
    "game/level/game_level.cpp": "#include \"game/crowd/crowd.h\"\n",
    "game/level/level.h": "#pragma once\n",
    "tests/support/test_world.h": "#pragma once\n#include \"game/level/level.h\"\n",
    "tests/level/level_test.cpp": "#include \"tests/support/test_world.h\"\n",
    "tests/physics/physics_test.cpp": "#include <btBulletDynamicsCommon.h>\n",
    "bench/prefs/prefs_bench.cpp": "#include <sqlite3.h>\n#include <SDL.h>\n",
}

# kind: (files added or replaced in the sound tree, a line the check must print).
KINDS = {
    "game_includes_a_higher_layer": (
        {"game/crowd/game_crowd.cpp": "#include \"game/level/level.h\"\n"},
        "game/crowd/game_crowd.cpp:1: includes game/level/level.h: game/level is in a higher layer than game/crowd"),
    "siblings_include_each_other": (
        {"ui/frame.cpp": "#include \"services/ads.h\"\n", "services/ads.h": "#pragma once\n"},
        "ui/frame.cpp:1: includes services/ads.h: ui and services are siblings in one layer"),
    "product_code_includes_test_support": (
        {"game/level/game_level.cpp": "#include \"tests/support/test_world.h\"\n"},
        "game/level/game_level.cpp:1: includes tests/support/test_world.h: product code never includes test"),
    "game_includes_sdl": (
        {"game/crowd/game_crowd.cpp": "#include <SDL.h>\n"},
        "game/crowd/game_crowd.cpp:1: includes <SDL.h>: SDL stays inside its engine rooms, not game/crowd"),
    "linear_math_outside_physics": (
        {"engine/render/engine_render.cpp": "#include <LinearMath/btVector3.h>\n"},
        "engine/render/engine_render.cpp:1: includes <LinearMath/btVector3.h>: Bullet stays inside its engine rooms"),
    "sqlite_outside_prefs": (
        {"tests/device/device_test.cpp": "#include <sqlite3.h>\n"},
        "tests/device/device_test.cpp:1: includes <sqlite3.h>: SQLite stays inside its engine rooms, not engine/device"),
    "engine_net_includes_render": (
        {"engine/net/engine_net.cpp": "#include \"engine/render/render.h\"\n"},
        "engine/net/engine_net.cpp:1: includes engine/render/render.h: engine/net and engine/render are siblings"),
    "engine_room_includes_a_higher_room": (
        {"engine/device/engine_device.cpp": "#include \"engine/render/render.h\"\n"},
        "includes engine/render/render.h: engine/render is in a higher layer than engine/device"),
    "engine_room_links_a_higher_room": (
        {"engine/device/CMakeLists.txt": library("engine_device", "engine_core", "engine_render")},
        "library engine_device links engine_render: engine/render is in a higher layer than engine/device"),
    "engine_net_links_render": (
        {"engine/net/CMakeLists.txt": library("engine_net", "engine_core", "engine_device", "engine_render")},
        "library engine_net links engine_render: engine/net and engine/render are siblings"),
    "link_cycle": (
        {"game/crowd/CMakeLists.txt": library("game_crowd", "engine_render", "game_level")},
        "link cycle: game_crowd -> game_level -> game_crowd"),
    "game_links_sdl": (
        {"game/crowd/CMakeLists.txt": library("game_crowd", "engine_render", private=["SDL2::SDL2"])},
        "game_crowd (game/crowd) links SDL2::SDL2: only SDL's engine rooms link it"),
    "game_links_bullet": (
        {"game/level/CMakeLists.txt": library("game_level", "game_crowd", private=["LinearMath"])},
        "game_level (game/level) links LinearMath: only Bullet's engine rooms link it"),
    "game_links_sqlite": (
        {"game/level/CMakeLists.txt": library("game_level", "game_crowd", "SQLite::SQLite3")},
        "game_level (game/level) links SQLite::SQLite3: only SQLite's engine rooms link it"),
    "game_links_curl": (
        {"game/crowd/CMakeLists.txt": library("game_crowd", "engine_render", private=["CURL::libcurl"])},
        "game_crowd (game/crowd) links CURL::libcurl: only curl's engine rooms link it"),
    "sdl_include_folder_reaches_the_game": (
        {"engine/device/CMakeLists.txt": library("engine_device", "engine_core", "engine_platform", "SDL2::SDL2")},
        "game_crowd (game/crowd) sees SDL's include folder"),
    "bullet_include_folder_reaches_the_game": (
        {"engine/physics/CMakeLists.txt": library("engine_physics", "engine_core", "LinearMath")},
        "game_crowd (game/crowd) sees Bullet's include folder"),
    "folder_in_no_layer": (
        {"engine/gizmo/gizmo.h": "#pragma once\n"},
        "engine/gizmo/gizmo.h: folder engine/gizmo is in no layer"),
}


def run_check(tree):
    """Configures the tree and runs the check on it: (exit status, output)."""
    build = tree / "build"
    configure = subprocess.run(["cmake", "-S", str(tree), "-B", str(build)], capture_output=True, text=True)
    if configure.returncode != 0:
        return None, configure.stdout + configure.stderr
    check = subprocess.run([sys.executable, str(CHECK), "--root", str(tree), str(build)],
                           capture_output=True, text=True)
    return check.returncode, check.stdout + check.stderr


def write_tree(folder, files):
    for rel, text in files.items():
        path = folder / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def try_kind(scratch, kind):
    """'' when the check did what it should on the kind's tree, else why not."""
    tree = scratch / kind
    added, expected = KINDS.get(kind, ({}, None))
    write_tree(tree, {**SOUND, **added})
    status, output = run_check(tree)
    if status is None:
        return f"the fixture tree does not configure:\n{output}"
    if expected is None:
        return "" if status == 0 else f"refused the sound tree (exit {status}):\n{output}"
    if status != 1:
        return f"passed a tree with the violation (exit {status}); expected: {expected}\n{output}"
    if expected not in output:
        return f"did not name the violation; expected a line with: {expected}\n{output}"
    return ""


def main():
    kinds = sys.argv[1:] or list(KINDS)
    unknown = [k for k in kinds if k not in KINDS]
    if unknown:
        sys.exit(f"no such kind: {', '.join(unknown)}; kinds: {', '.join(KINDS)}")
    scratch = Path(tempfile.mkdtemp(prefix="varnok-layers-"))
    try:
        names = ["sound_tree"] + kinds
        with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
            results = list(pool.map(lambda k: try_kind(scratch, k), names))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    failed = 0
    for name, problem in zip(names, results):
        print(f"{'ok  ' if not problem else 'FAIL'} {name}" + (f": {problem}" if problem else ""))
        failed += bool(problem)
    print(f"{len(names) - failed} of {len(names)} trees judged as they should be")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
