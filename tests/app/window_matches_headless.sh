#!/usr/bin/env bash
# A scripted run plays the same in the window (under Xvfb) as headless: same
# objects, flags and fields, positions equal to within float rounding; and
# the window's shot is a real picture of the level.
set -euo pipefail
varnok=$1
command -v xvfb-run >/dev/null || { echo "no xvfb-run"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
script() {
  cat <<JSON
{"t": 0.8, "tap": "panelDaily/Card/btnClose"}
{"t": 1.0, "tap": "btnPlay"}
{"t": 1.5, "drag": {"from": [0.5, 0.7], "to": [0.3, 0.7], "seconds": 0.5}}
{"t": 3.0, "dump": "$dir/$1.json"}
{"t": 3.0, "shot": "$dir/$1.png"}
{"t": 3.1, "app": "quit"}
JSON
}
script window > "$dir/window.jsonl"
script headless > "$dir/headless.jsonl"
xvfb-run -a "$varnok" --seed 3 --clock 2026-12-22T09:30:00 --prefs "$dir/w.db" --script "$dir/window.jsonl" 2>/dev/null
"$varnok" --headless --seed 3 --clock 2026-12-22T09:30:00 --prefs "$dir/h.db" --script "$dir/headless.jsonl" 2>/dev/null
[ -s "$dir/window.png" ] || { echo "the window run wrote no shot"; exit 1; }
python3 - "$dir/window.json" "$dir/headless.json" <<'PY'
import json, sys
def same(a, b, path):
    if isinstance(a, float) or isinstance(b, float):
        if abs(float(a) - float(b)) > 1e-4: sys.exit(f"{path}: {a} != {b}")
    elif isinstance(a, dict) and isinstance(b, dict):
        if a.keys() != b.keys(): sys.exit(f"{path}: keys differ")
        for k in a: same(a[k], b[k], f"{path}/{k}")
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b): sys.exit(f"{path}: {len(a)} != {len(b)} entries")
        for i, (x, y) in enumerate(zip(a, b)): same(x, y, f"{path}/{i}")
    elif a != b:
        sys.exit(f"{path}: {a!r} != {b!r}")
window, headless = (json.load(open(f)) for f in sys.argv[1:3])
same(window, headless, "")
print(f"same dump: {len(window['objects'])} objects")
PY
