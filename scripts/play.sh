#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to
# the game, e.g. ./scripts/play.sh --headless --seconds 10
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir=${VARNOK_BUILD_DIR:-$root/build}
exec "$build_dir/app/varnok/varnok" "$@"
