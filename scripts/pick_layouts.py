#!/usr/bin/env python3
"""Picks a layout for every normal map after the first (which is laid by
hand) and records the crowd its castle is
sized on (data/assets/maps/Layouts.json), then reruns the maps' generator.

Each layout N of the maps (make_maps.py --variant N) is written into a
scratch copy of data/ and played by the level checker's autopilot to the
finish line (`level_tool check --no-fight`). A map takes the first-rate layout
whose crowd lies well inside the curve's band with the fewest runs, the
crowd nearest the band's middle first; maps already placed are not played
again. Run it after a change to the tracks, the groups, the steering or the
autopilot, from a build with the level tool:

    python3 scripts/pick_layouts.py [--build build] [--layouts 12] [--jobs N]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.path.join(ROOT, "data", "assets", "maps")


def play(tool, data, names, jobs, tries):
    """{name: (finished, crowd, runs)} for the maps played in `data`."""
    out = subprocess.run([tool, "check", "--data", data, "--maps", ",".join(names), "--no-fight",
                          "--jobs", str(jobs), "--attempts", str(tries)],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    played = {}
    for line in out.splitlines():
        cells = line.split()
        if len(cells) >= 5 and cells[0] in names and cells[2].isdigit():
            # map, finished, crowd, left ("-" without a fight), runs
            played[cells[0]] = (cells[1] == "yes", int(cells[2]), int(cells[4]))
    return played


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--layouts", type=int, default=12)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    tool = os.path.join(args.build, "tools", "level_tool", "level_tool")
    with open(os.path.join(MAPS, "Curve.json")) as f:
        curve = json.load(f)
    most_runs = curve["maxTries"]
    with open(os.path.join(MAPS, "Layouts.json")) as f:
        layouts = json.load(f)
    names = ["Map%02d" % level for level in range(2, 31)]
    tried = {name: [] for name in names}

    def fits(name, result, strict):
        low, high = curve["maps"][name]["crowd"]
        finished, crowd, runs = result
        if strict:
            return finished and low * 1.1 <= crowd <= high * 0.95 and runs < most_runs
        return finished and low <= crowd <= high and runs <= most_runs

    scratch = tempfile.mkdtemp(prefix="varnok_layouts_")
    try:
        for variant in range(args.layouts):
            open_maps = [n for n in names if not any(fits(n, r, True) for _, r in tried[n])]
            if not open_maps:
                break
            data = os.path.join(scratch, "data")
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(os.path.join(ROOT, "data"), data)
            subprocess.run([sys.executable, os.path.join(MAPS, "make_maps.py"), "--variant", str(variant),
                            "--out", os.path.join(data, "assets", "maps")], check=True)
            for name, result in play(tool, data, open_maps, args.jobs, most_runs).items():
                tried[name].append((variant, result))
            print("layout %d: %d maps played" % (variant, len(open_maps)), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    missing = []
    for name in names:
        low, high = curve["maps"][name]["crowd"]
        middle = (low * high) ** 0.5
        good = [t for t in tried[name] if fits(name, t[1], True)] or [t for t in tried[name] if fits(name, t[1], False)]
        if not good:
            missing.append(name)
            continue
        variant, (_, crowd, runs) = min(good, key=lambda t: abs(t[1][1] - middle) / middle + 0.03 * t[1][2])
        layouts[name] = {"variant": variant, "crowd": crowd}
    with open(os.path.join(MAPS, "Layouts.json"), "w") as f:
        json.dump(layouts, f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(MAPS, "make_maps.py")], check=True)
    if missing:
        print("no layout keeps to the curve: " + ", ".join(missing) + " (try --layouts with more)")
        return 1
    print("Layouts.json and the maps written; check them with level_tool check")
    return 0


if __name__ == "__main__":
    sys.exit(main())
