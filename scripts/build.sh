#!/usr/bin/env bash
# Configures and builds the project into a build folder (default: build/).
# Extra arguments go to CMake's configure step, e.g. -DVARNOK_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VARNOK_BUILD_DIR:-$root/build}
jobs=${VARNOK_JOBS:-$(nproc)}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
