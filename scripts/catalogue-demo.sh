#!/usr/bin/env bash
# Serves the demo catalogue of the studio's games (data/catalogue/, made by
# make_catalogue.py) on a loopback port, so the game's More Games panel fills.
#   scripts/catalogue-demo.sh [PORT]          serve until Ctrl-C (default port 8765)
#   scripts/catalogue-demo.sh --play [PORT] [GAME OPTIONS...]
#                                             serve, and play against it
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
play=0
if [ "${1:-}" = "--play" ]; then play=1; shift; fi
port=8765
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then port=$1; shift; fi

site=$(mktemp -d)
trap 'rm -rf "$site"; [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true' EXIT
cp -r "$root/data/catalogue/images" "$site/"
sed "s/PORT/$port/g" "$root/data/catalogue/catalogue.json" > "$site/catalogue.json"

url="http://127.0.0.1:$port/catalogue.json"
# The game in a browser fetches the catalogue and its pictures from another
# origin than its page, under a cross-origin isolated page (COEP require-corp):
# it may read them only with the headers --shared sends (CORS, resource policy).
python3 "$root/scripts/web_serve.py" "$site" "$port" --shared >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1], timeout=1)" "$url" 2>/dev/null && break
  sleep 0.1
done
echo "Catalogue at $url"
if [ "$play" = 1 ]; then
  "$root/scripts/play.sh" --catalogue "$url" "$@"
else
  echo "Play against it:  ./scripts/play.sh --catalogue $url   (then tap More Games)"
  wait "$server"
fi
