#!/usr/bin/env bash
# Level 1 of a fresh install, played to its end twice with the real game:
# once steering round the walls, recruiting both groups and beating the
# castle boss, then tapping next; once running straight into the first wall
# and tapping retry. Both leave through an interstitial, skipped as soon as
# it lets the player. Each ending pays, counts, stores and reports once,
# however often its button is tapped.
set -euo pipefail
varnok=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

play() {  # name seconds script
  "$varnok" --headless --seed 1 --seconds "$2" --prefs "$dir/$1.db" --analytics "$dir/$1.jsonl" \
    --log "$dir/$1.log" --script "$dir/$1.script" 2>/dev/null
}

cat > "$dir/win.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "btnPlay"}
{"t": 2.2, "drag": {"from": [0.5, 0.7], "to": [0.05, 0.7], "seconds": 0.6}}
{"t": 8.5, "drag": {"from": [0.5, 0.7], "to": [0.95, 0.7], "seconds": 0.6}}
{"t": 21.0, "dump": "$dir/fight.json"}
{"t": 40.0, "dump": "$dir/won.json"}
{"t": 40.5, "tap": "btnNext"}
{"t": 40.6, "tap": "btnNext"}
{"t": 43.5, "tap": "btnSkipAd"}
{"t": 45.0, "dump": "$dir/next.json"}
SCRIPT
play win 46

cat > "$dir/lose.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "btnPlay"}
{"t": 7.0, "dump": "$dir/lost.json"}
{"t": 7.5, "tap": "btnRetry"}
{"t": 7.6, "tap": "btnRetry"}
{"t": 10.5, "tap": "btnSkipAd"}
{"t": 12.0, "dump": "$dir/retried.json"}
SCRIPT
play lose 13

python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
failures = []

def load(name):
    dump = json.load(open("%s/%s.json" % (d, name)))
    objects = {o["path"]: o for o in dump["objects"]}
    return dump["prefs"], objects

def shown(objects, path):
    return objects[path]["activeSelf"]

def run_count(objects):
    for o in objects.values():
        if "TimePlay" in o["components"]:
            return o["components"]["TimePlay"]["time"]
    return None

def check(what, ok):
    if not ok:
        failures.append(what)

def events(name):
    # The level's outcome; the interstitial on the way out reports itself too.
    names = [json.loads(line)["name"] for line in open("%s/%s.jsonl" % (d, name)) if line.strip()]
    return [n for n in names if not n.startswith("TypeAds_")]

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
check("the completion is reported once: %s" % events("win"), events("win") == ["CompleteLevel_0"])

lost_prefs, lost = load("lost")
retried_prefs, retried = load("retried")
check("the defeat panel shows", shown(lost, "Canvas/retryUI"))
check("the loss is reported once: %s" % events("lose"), events("lose") == ["LossLevel_0"])
check("the level is unchanged", retried_prefs["level"] == 0)
check("the retry counts as an ending", run_count(retried) == 1)
check("the level starts over", not shown(retried, "Canvas/retryUI"))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("won level 1 and went on; lost it and retried")
PY
