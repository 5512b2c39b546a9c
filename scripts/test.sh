#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$@"
build_dir=${VARNOK_BUILD_DIR:-$root/build}
ctest --test-dir "$build_dir" --output-on-failure -j "${VARNOK_JOBS:-$(nproc)}"
