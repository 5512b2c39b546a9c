#!/usr/bin/env bash
# Configures and builds the project into a build folder (default: build/).
# Extra arguments go to CMake's configure step, e.g. -DVARNOK_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VARNOK_BUILD_DIR:-$root/build}
jobs=${VARNOK_JOBS:-$(nproc)}
# Ninja for a new build folder (install-deps.sh installs it): unlike make it
# compiles a library's files while the libraries it needs still link. A
# folder made earlier keeps the generator it was made with.
generator=()
if [ ! -f "$build_dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
# Line tables only (-g1): backtraces and profiles still name every line, and
# the build takes markedly less time than with full debug information.
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
