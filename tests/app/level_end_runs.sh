#!/usr/bin/env bash
# Level 1 of a fresh install, played to its end twice with the real game:
# once steering round the walls, recruiting both groups and beating the
# castle boss, then tapping next; once running straight into the first wall
# and tapping retry. Both leave through an interstitial, skipped as soon as
# it lets the player. Each ending pays, counts, stores and reports once,
# however often its button is tapped.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/game_runs.sh"
game_runs_start "$1"

cat > "$run_dir/win.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "btnPlay"}
{"t": 2.2, "drag": {"from": [0.5, 0.7], "to": [0.325, 0.7], "seconds": 0.6}}
{"t": 8.5, "drag": {"from": [0.5, 0.7], "to": [0.675, 0.7], "seconds": 0.6}}
{"t": 21.0, "dump": "$run_dir/fight.json"}
{"t": 40.0, "dump": "$run_dir/won.json"}
{"t": 40.5, "tap": "btnNext"}
{"t": 40.6, "tap": "btnNext"}
{"t": 43.5, "tap": "btnSkipAd"}
{"t": 45.0, "dump": "$run_dir/next.json"}
SCRIPT
play win --headless --seed 1 --seconds 46

cat > "$run_dir/lose.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "btnPlay"}
{"t": 7.0, "dump": "$run_dir/lost.json"}
{"t": 7.5, "tap": "btnRetry"}
{"t": 7.6, "tap": "btnRetry"}
{"t": 10.5, "tap": "btnSkipAd"}
{"t": 12.0, "dump": "$run_dir/retried.json"}
SCRIPT
play lose --headless --seed 1 --seconds 13

check_dumps <<'PY'
from game_dumps import Checks, events, load

def shown(objects, path):
    return objects[path]["activeSelf"]

def run_count(objects):
    for o in objects.values():
        if "TimePlay" in o["components"]:
            return o["components"]["TimePlay"]["time"]
    return None

def outcome(name):
    # The level's outcome; the interstitial on the way out reports itself too.
    return [n for n in events(name) if not n.startswith("TypeAds_")]

checks = Checks()
check = checks.check

fight_prefs, fight = load("fight")
won_prefs, won = load("won")
next_prefs, _ = load("next")
check("the boss came out at the castle", any(p.endswith("/Defender") for p in fight))
check("the victory panel shows", shown(won, "Canvas/nextUI") and not shown(won, "Canvas/retryUI"))
check("the payout is 330 coins (got %d)" % (won_prefs["coin"] - fight_prefs["coin"]),
      won_prefs["coin"] - fight_prefs["coin"] == 330)
check("one level ended in this run", run_count(won) == 1)
check("no rating prompt after the first ending", not shown(won, "Canvas/rateUI"))
check("the next level is stored (level %d)" % next_prefs["level"], next_prefs["level"] == 1)
check("the completion is reported once: %s" % outcome("win"), outcome("win") == ["CompleteLevel_0"])

lost_prefs, lost = load("lost")
retried_prefs, retried = load("retried")
check("the defeat panel shows", shown(lost, "Canvas/retryUI"))
check("the loss is reported once: %s" % outcome("lose"), outcome("lose") == ["LossLevel_0"])
check("the level is unchanged", retried_prefs["level"] == 0)
check("the retry counts as an ending", run_count(retried) == 1)
check("the level starts over", not shown(retried, "Canvas/retryUI"))

checks.finish("won level 1 and went on; lost it and retried")
PY
