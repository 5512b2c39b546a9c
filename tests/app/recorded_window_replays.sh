#!/usr/bin/env bash
# A player's run in the window, recorded with --record and replayed headless,
# is the same game: the window under Xvfb is driven by real mouse clicks and
# drags (xdotool) through the daily reward, a run and a defeat; the window
# dumps its state at three moments of its own, and three headless replays of
# the recording stopped at those moments (level_tool replay --until) dump
# states equal to them: every value the same, positions within 0.001.
# Usage: recorded_window_replays.sh VARNOK LEVEL_TOOL
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/game_runs.sh"
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
command -v xdotool >/dev/null || { echo "no xdotool (scripts/install-deps.sh installs it)"; exit 77; }
game_runs_start "$1"
level_tool=$2
moments=(5 7.5 16)
start=(--seed 3 --clock 2026-12-22T09:30:00)

# Where the buttons are, from a headless run of a fresh install at the window's size.
cat > "$run_dir/layout.script" <<JSON
{"t": 0.5, "dump": "$run_dir/layout.json"}
{"t": 0.6, "app": "quit"}
JSON
play layout --headless "${start[@]}"
read -r claim close start_run < <(check_dumps <<'PY'
from game_dumps import dump
objects = {o["path"]: o for o in dump("layout")["objects"]}
height = dump("layout")["input"]["screen"][1]
def centre(path):
    left, bottom, right, top = objects[path]["screenRect"]
    return f"{round((left + right) / 2)},{round(height - (bottom + top) / 2)}"
print(centre("panelDaily/Card/btnClaim"), centre("panelDaily/Card/btnClose"), centre("Canvas/upgradeUI/btnPlay"))
PY
)

# The window's own dumps, at moments of its own clock; the pointer stays the player's.
for i in 0 1 2; do
  echo "{\"t\": ${moments[$i]}, \"dump\": \"$run_dir/window$i.json\"}"
done > "$run_dir/window.script"
cat > "$run_dir/drive.sh" <<'EOF_DRIVE'
set -euo pipefail
"$@" &
game=$!
window=$(timeout 60 xdotool search --sync --name '^Varnok$' | head -1) || true
[ -n "$window" ] || { echo "FAIL: no game window within a minute"; kill "$game" 2>/dev/null; exit 1; }
click() { xdotool mousemove --window "$window" "${1%,*}" "${1#*,}"; sleep 0.1; xdotool click 1; sleep 0.7; }
sleep 1.5
click "$CLAIM"
click "$CLOSE"
click "$PLAY"
# A drag a little to the right and back: the leader still runs into the first wall.
xdotool mousemove --window "$window" 270 650 mousedown 1
for x in 285 300 315 300 285 270; do xdotool mousemove --window "$window" "$x" 650; sleep 0.06; done
xdotool mouseup 1
wait "$game"
EOF_DRIVE
CLAIM=$claim CLOSE=$close PLAY=$start_run xvfb-run -a -s "-screen 0 1280x1024x24" bash "$run_dir/drive.sh" \
  "$varnok" --prefs "$run_dir/window.db" --analytics "$run_dir/window.jsonl" --log "$run_dir/window.log" \
  --script "$run_dir/window.script" --record "$run_dir/recording.jsonl" --seconds 17 "${start[@]}" 2>/dev/null

for i in 0 1 2; do
  "$level_tool" replay "$run_dir/recording.jsonl" --until "${moments[$i]}" --dump "$run_dir/replay$i.json" 2>/dev/null
done

check_dumps <<'PY'
from game_dumps import Checks, differences, dump, load, run_dir

checks = Checks()
prefs, _ = load("window0")
checks.check("the daily reward was not claimed by the first moment: coins %s" % prefs.get("coin"),
             prefs.get("coin", 0) >= 50)
_, defeat = load("window2")
checks.check("the run did not end in a defeat by the last moment", defeat["Canvas/retryUI"]["activeSelf"])
for i in range(3):
    window, replay = dump(f"window{i}"), dump(f"replay{i}")
    found = differences(window, replay, tolerance=1e-3)
    checks.check(f"moment {i} (t {window['time']:.3f}): the replay differs:\n  " + "\n  ".join(found[:20]), not found)
with open(f"{run_dir}/recording.jsonl") as f:
    lines = f.read().splitlines()
mice = sum(1 for line in lines if '"mouse"' in line)
checks.finish(f"three moments equal in the window and in its replay ({len(lines)} recorded lines, {mice} of the mouse)")
PY
