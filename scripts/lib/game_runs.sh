# Sourced by the scripts that play the real game on a script of actions and
# read what it dumps: scripts/level_one_dump.sh, tests/app/level_end_runs.sh,
# tests/app/window_matches_headless.sh and tests/progress/spend_and_replay_run.sh.
#
#   game_runs_start VARNOK    the game to run; makes $run_dir, a private
#                             temporary folder removed when the script exits
#   play NAME [OPTION...]     plays $run_dir/NAME.script (when there is one) with
#                             a store, analytics and log of its own ($run_dir/NAME.db,
#                             NAME.jsonl, NAME.log; a second play of NAME goes on
#                             with them); the options go to the game (--headless,
#                             --seed, ...), its standard error is dropped.
#                             With play_under=(xvfb-run -a) it runs under that.
#   check_dumps [ARG...]      runs the Python program on standard input with
#                             $run_dir and the arguments, the dump readers of
#                             game_dumps.py importable
game_runs_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
play_under=()

game_runs_start() {
  varnok=$1
  run_dir=$(mktemp -d)
  trap 'rm -rf "$run_dir"' EXIT
}

play() {
  local name=$1
  shift
  local script=()
  [ -f "$run_dir/$name.script" ] && script=(--script "$run_dir/$name.script")
  "${play_under[@]}" "$varnok" --prefs "$run_dir/$name.db" --analytics "$run_dir/$name.jsonl" \
    --log "$run_dir/$name.log" "${script[@]}" "$@" 2>/dev/null
}

check_dumps() {
  PYTHONPATH="$game_runs_lib${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1 python3 - "$run_dir" "$@"
}
