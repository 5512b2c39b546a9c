#!/usr/bin/env bash
# A store holding 1,000 coins and two finished levels, played with the real
# game: buy a damage upgrade (tapped twice during its pulse), buy and wear a
# skin, pick level 2 from the list, start it, and once the run is under way
# take the victory (its payout and panel are called, the castle is not
# fought), then go on to the next level. Picked-level mode advances
# "levelChoose" only.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/game_runs.sh"
game_runs_start "$1"

# A first run without a script makes the store; then it is given the coins and the levels.
play run --headless --seconds 0.1
sqlite3 "$run_dir/run.db" "UPDATE prefs SET value = 1000 WHERE key = 'coin'; UPDATE prefs SET value = 2 WHERE key = 'level'"

cat > "$run_dir/run.script" <<SCRIPT
{"t": 0.3, "tap": "panelDaily/Card/btnClose"}
{"t": 0.5, "tap": "Canvas/upgradeUI/Upgrades/btnDamage"}
{"t": 0.6, "tap": "Canvas/upgradeUI/Upgrades/btnDamage"}
{"t": 1.2, "dump": "$run_dir/upgraded.json"}
{"t": 1.3, "tap": "btnShop"}
{"t": 1.8, "tap": "Item1"}
{"t": 2.0, "dump": "$run_dir/bought.json"}
{"t": 2.1, "tap": "Canvas/shopUI/panelNotice/Card/btnOk"}
{"t": 2.3, "tap": "Canvas/shopUI/Card/btnClose"}
{"t": 2.6, "tap": "btnLevel"}
{"t": 3.2, "tap": "Level2"}
{"t": 3.6, "dump": "$run_dir/picked.json"}
{"t": 3.8, "tap": "panelDaily/Card/btnClose"}
{"t": 4.0, "tap": "btnPlay"}
{"t": 4.8, "call": "LevelDetail.ShowWin"}
{"t": 6.1, "dump": "$run_dir/won.json"}
{"t": 6.2, "tap": "btnNext"}
{"t": 9.2, "tap": "btnSkipAd"}
{"t": 11.0, "dump": "$run_dir/next.json"}
SCRIPT
play run --headless --seed 1 --seconds 12

check_dumps <<'PY'
from game_dumps import Checks, load

checks = Checks()
check = checks.check

def component(objects, path, kind):
    return objects[path]["components"][kind]

up, up_objects = load("upgraded")
check("one upgrade bought for 100 (coins %d)" % up["coin"], up["coin"] == 900)
check("damage level 2 (%d)" % up["levelDamage"], up["levelDamage"] == 2)
check("damage price 300 (%d)" % up["priceDamage"], up["priceDamage"] == 300)
check("the leader's dame is 2", component(up_objects, "Player", "Die")["dame"] == 2)
check("the damage label reads 2", component(up_objects, "Canvas/inGameUI/Stats/txtDame", "Text")["text"] == "2")

bought, bought_objects = load("bought")
check("the skin cost 500 (coins %d)" % bought["coin"], bought["coin"] == 400)
check("skin 1 is owned and worn", bought["Item1"] == 1 and bought["skin"] == 1)
check("the purchase notice shows", bought_objects["Canvas/shopUI/panelNotice"]["activeSelf"])

picked, picked_objects = load("picked")
check("level 2 is picked (levelChoose %d)" % picked["levelChoose"], picked["levelChoose"] == 2)
label = [o for p, o in picked_objects.items() if p.endswith("/txtLV")][0]["components"]["Text"]["text"]
check("the label says Level 2 (%s)" % label, label == "Level 2")
check("the picked level still wears skin 1", picked["skin"] == 1)

won, won_objects = load("won")
check("the victory panel shows", won_objects["Canvas/nextUI"]["activeSelf"])
check("the win paid 330 (coins %d)" % won["coin"], won["coin"] >= 400 + 330)

after, _ = load("next")
check("levelChoose advanced to 3 (%d)" % after["levelChoose"], after["levelChoose"] == 3)
check("level stayed 2 (%d)" % after["level"], after["level"] == 2)

checks.finish("bought an upgrade and a skin, picked level 2, won it and went on")
PY
