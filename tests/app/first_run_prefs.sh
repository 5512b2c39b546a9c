#!/usr/bin/env bash
# A fresh store gets exactly the first-run values (and the notification scheduler
# its channel); a second run changes nothing.
set -euo pipefail
varnok=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
db=$dir/p.db

"$varnok" --headless --seconds 1 --clock 2026-12-22T09:30:00 --prefs "$db" 2>/dev/null
expected='Item0|integer|1
LastDayPlay|text|2026-12-22 00:00:00
_FirstTime|integer|0
coin|integer|0
countInDay|integer|0
damage|integer|1
firstCheckDay|integer|1
heal|integer|1
key|integer|0
level|integer|0
levelChoose|integer|1
levelCoin|integer|1
levelDamage|integer|1
levelHeal|integer|1
music|real|0.0
priceCoin|integer|100
priceDamage|integer|100
priceHeal|integer|100
sdk.localNotifications|text|{"channels":[{"description":"For Generic notifications","id":"default_channel","importance":3,"name":"Default Channel"}],"nextId":1,"notifications":[]}
sound|real|1.0
timePlay|integer|0
vibrate|integer|1'
actual=$(sqlite3 "$db" 'SELECT key, typeof(value), value FROM prefs ORDER BY key')
if [ "$actual" != "$expected" ]; then
  echo "first run stored:"; echo "$actual"; exit 1
fi
before=$(sqlite3 "$db" 'SELECT key, typeof(value), value FROM prefs ORDER BY key')
"$varnok" --headless --seconds 1 --clock 2026-12-22T09:30:00 --prefs "$db" 2>/dev/null
after=$(sqlite3 "$db" 'SELECT key, typeof(value), value FROM prefs ORDER BY key')
[ "$before" = "$after" ] || { echo "second run changed the store"; exit 1; }
echo "first-run values stored once"
