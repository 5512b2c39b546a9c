#!/usr/bin/env bash
# A scripted run plays the same in the window (under Xvfb) as headless: same
# objects, flags and fields, positions equal to within float rounding; and
# the window's shot is the picture the headless run draws off-screen of the
# same moment: a picture of the level (many colours, not one flat fill), with
# nearly every pixel within a few levels of the headless one's (the tolerance
# is below, where the pictures are compared).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/game_runs.sh"
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
game_runs_start "$1"
for run in window headless; do
  cat > "$run_dir/$run.script" <<JSON
{"t": 0.8, "tap": "panelDaily/Card/btnClose"}
{"t": 1.0, "tap": "btnPlay"}
{"t": 1.5, "drag": {"from": [0.5, 0.7], "to": [0.3, 0.7], "seconds": 0.5}}
{"t": 3.0, "dump": "$run_dir/$run.json"}
{"t": 3.0, "shot": "$run_dir/$run.png"}
{"t": 3.1, "app": "quit"}
JSON
done
clock=(--seed 3 --clock 2026-12-22T09:30:00)
play_under=(xvfb-run -a)
play window "${clock[@]}"
play_under=()
play headless --headless --render "${clock[@]}"
check_dumps <<'PY'
from game_dumps import Checks, differences, dump, read_png, run_dir

checks = Checks()
window, headless = dump("window"), dump("headless")
found = differences(window, headless)
checks.check("the dumps differ:\n  " + "\n  ".join(found[:20]), not found)

# The two pictures come from the same GL driver through two window systems
# (an X window, SDL's off-screen surface), so they may differ by rounding:
# each channel of 99.5% of the pixels within 8 levels of 255, and the mean
# difference under 1 level. A blank or wrong frame misses both by far.
(w, h, seen), (hw, hh, drawn) = (read_png(f"{run_dir}/{run}.png") for run in ("window", "headless"))
checks.check(f"the shots differ in size: {w}x{h} and {hw}x{hh}", (w, h) == (hw, hh))
if (w, h) == (hw, hh):
    gaps = [abs(a - b) for a, b in zip(seen, drawn)]
    pixels = w * h
    off = sum(1 for i in range(0, len(gaps), 3) if max(gaps[i:i + 3]) > 8)
    mean = sum(gaps) / len(gaps)
    checks.check(f"{off} of {pixels} pixels differ by more than 8 levels", off <= pixels * 0.005)
    checks.check(f"the mean difference is {mean:.2f} levels", mean < 1.0)
    colours = len({seen[i:i + 3] for i in range(0, len(seen), 3 * 7)})
    checks.check(f"the window's shot has only {colours} colours: not a picture of the level", colours >= 200)
    print(f"pictures: {off} of {pixels} pixels beyond 8 levels, mean difference {mean:.3f}, {colours} colours")
checks.finish(f"same dump: {len(window['objects'])} objects; same picture")
PY
