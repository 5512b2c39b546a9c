#!/usr/bin/env bash
# Plays level 1 headless from a fresh store with a fixed seed, clock and
# script (start, steer both ways, pause and resume, play on into the track)
# and writes the state dumps it takes to OUT_DIR. Two builds that behave the
# same write identical files: compare them with `diff -r`.
# Usage: scripts/level_one_dump.sh VARNOK OUT_DIR
set -euo pipefail
source "$(dirname "$0")/lib/game_runs.sh"
game_runs_start "$1"
out=$(mkdir -p "$2" && cd "$2" && pwd)
cat > "$run_dir/level_one.script" <<JSON
{"t": 0.5, "dump": "$out/start.json"}
{"t": 1.0, "tap": "btnPlay"}
{"t": 1.5, "drag": {"from": [0.5, 0.7], "to": [0.2, 0.7], "seconds": 0.6}}
{"t": 2.5, "drag": {"from": [0.3, 0.7], "to": [0.8, 0.7], "seconds": 0.8}}
{"t": 3.5, "dump": "$out/running.json"}
{"t": 4.0, "app": "pause"}
{"t": 4.2, "app": "resume"}
{"t": 5.0, "drag": {"from": [0.6, 0.7], "to": [0.4, 0.7], "seconds": 1.0}}
{"t": 8.0, "dump": "$out/later.json"}
{"t": 12.0, "dump": "$out/end.json"}
{"t": 12.1, "app": "quit"}
JSON
play level_one --headless --seed 11 --clock 2026-01-05T10:00:00Z --seconds 13
# The log, less the lines that name this run's temporary folder.
grep -v "$run_dir" "$run_dir/level_one.log" > "$out/log.txt" || true
ls "$out"
