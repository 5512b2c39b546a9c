#!/usr/bin/env bash
# The flight recorder, written by a fault injected mid-run, replays to the
# same state: a copy of the data folder with a broken boss template
# (fault_data/ laid over data/) makes the game log an error when the crowd
# reaches the castle; the recording written beside the log at that moment,
# replayed headless by level_tool, reaches the same state as the run itself
# at the fault and seconds after it, and draws that moment; replayed on the
# shipped data instead, it says in one line that the data differs and plays.
# Usage: flight_recording_replays.sh VARNOK LEVEL_TOOL
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/game_runs.sh"
game_runs_start "$1"
level_tool=$2
data="$run_dir/data"
cp -r "$here/../../data" "$data"
cp -r "$here/fault_data/." "$data"

cat > "$run_dir/run.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "btnPlay"}
{"t": 2.2, "drag": {"from": [0.5, 0.7], "to": [0.325, 0.7], "seconds": 0.6}}
{"t": 8.5, "drag": {"from": [0.5, 0.7], "to": [0.675, 0.7], "seconds": 0.6}}
{"t": 25.0, "dump": "$run_dir/run25.json"}
SCRIPT
play run --headless --seed 1 --seconds 26 --data "$data"
flight="$run_dir/run.flight.jsonl"
# Where the flight recording ends: the frame after the one that logged the error.
at=$(python3 -c 'import json,sys; print(repr(sum(json.loads(l).get("step", 0) for l in open(sys.argv[1]) if "\"step\"" in l)))' "$flight")
# The run again to that moment (the same seed and script give the same game).
sed '$d' "$run_dir/run.script" > "$run_dir/again.script"
echo "{\"t\": $at, \"dump\": \"$run_dir/again.json\"}" >> "$run_dir/again.script"
play again --headless --seed 1 --seconds 26 --data "$data"

"$level_tool" replay "$flight" --dump "$run_dir/replay_end.json" --data "$data" 2>/dev/null
"$level_tool" replay "$flight" --until 25 --dump "$run_dir/replay25.json" --shot "$run_dir/replay25.png" --data "$data" 2>/dev/null
# On the shipped data, which is not the recorded run's, the replay says so and plays anyway.
"$level_tool" replay "$flight" --until 2 --dump "$run_dir/shipped.json" --data "$here/../../data" 2>"$run_dir/shipped.err"

check_dumps "$at" <<'PY'
import sys
from game_dumps import Checks, differences, dump, read_png, run_dir

checks = Checks()
with open(f"{run_dir}/run.log") as f:
    log = f.read()
written = f"[info] Flight recorder: the last input was written to {run_dir}/run.flight.jsonl after an error"
checks.check("the castle's error is not in the log", "the castle cannot be fought" in log)
checks.check("no log line says where the recording went", written in log)
after = log.split("the castle cannot be fought", 1)[-1]
checks.check("the recording was not written after the castle's error", written in after)
with open(f"{run_dir}/run.flight.jsonl") as f:
    lines = f.read().splitlines()
checks.check("the recording does not start with its first line", lines[0].startswith('{"recording":'))
checks.check("the recording does not start at the first frame", lines[1].startswith('{"frame":0,'))
for name, original in (("replay_end", "again"), ("replay25", "run25")):
    found = differences(dump(original), dump(name), tolerance=1e-3)
    checks.check(f"{name} differs from the run:\n  " + "\n  ".join(found[:20]), not found)
with open(f"{run_dir}/shipped.err") as f:
    said = [line for line in f if "Replay: the data folder differs from the recorded run's" in line]
checks.check("a replay on other data does not say so in one line", len(said) == 1)
checks.check("a replay on other data does not replay", dump("shipped")["time"] > 1.5)
width, height, pixels = read_png(f"{run_dir}/replay25.png")
colours = len({pixels[i:i + 3] for i in range(0, len(pixels), 3 * 7)})
checks.check(f"the replay's shot ({width}x{height}, {colours} colours) is not a picture of the game",
             (width, height) == (540, 960) and colours >= 200)
checks.finish(f"the flight recording of {len(lines)} lines, to {float(sys.argv[2]):.2f} s, replays to the run's state")
PY
