#!/usr/bin/env bash
# The game as a WebAssembly page, from this tree:
#   scripts/web.sh build          installs what is missing, builds the libraries (cached outside
#                                 the clone) and the page into build-web/
#   scripts/web.sh serve [PORT]   serves build-web/ on 127.0.0.1 (default 8080) with the headers
#                                 a page with threads needs
#   scripts/web.sh test           runs the browser tests (tests/web/run.mjs) in headless Chromium
# Runs unattended, as root (CI) or through sudo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$root/build-web

usage() {
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# Emscripten's tools run on node and need Debian's node modules (acorn),
# which a node from elsewhere on PATH does not see.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

install_missing() {
  local packages=(emscripten chromium tcl dpkg-dev cmake ninja-build python3 pkg-config
    libglm-dev nlohmann-json3-dev libstb-dev)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  # npm may come with a node from elsewhere: only a missing command asks for Debian's.
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  # The browser tests' packages, in the project's own folder.
  if [ ! -d "$root/tests/web/node_modules" ] || [ "$root/tests/web/package-lock.json" -nt "$root/tests/web/node_modules" ]; then
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$root/tests/web/node_modules"
  fi
}

build() {
  local started=$SECONDS
  install_missing
  local prefix
  # One build of the libraries at a time per cache, which clones share: a
  # second build waits for the first, then reuses what it built.
  export VARNOK_WEB_CACHE=${VARNOK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnok-web}
  mkdir -p "$VARNOK_WEB_CACHE"
  prefix=$(flock "$VARNOK_WEB_CACHE/deps.lock" "$root/scripts/web_deps.sh" | tail -1)
  local configured=$SECONDS
  # New libraries: what the last configure found of the old ones goes.
  if [ "$(cat "$build_dir/.deps-prefix" 2>/dev/null)" != "$prefix" ]; then
    rm -f "$build_dir/CMakeCache.txt" "$build_dir/.deps-prefix"
  fi
  local generator=()
  [ -f "$build_dir/CMakeCache.txt" ] || generator=(-G Ninja)
  emcmake cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVARNOK_WEB_PREFIX="$prefix" "$@" >/dev/null
  echo "$prefix" >"$build_dir/.deps-prefix"
  cmake --build "$build_dir" -j "${VARNOK_JOBS:-$(nproc)}"
  echo "web build: page in $build_dir (dependencies and tools $((configured - started)) s, game $((SECONDS - configured)) s)"
}

case "${1:-}" in
  build)
    shift
    build "$@"
    ;;
  serve)
    [ -f "$build_dir/index.html" ] || { echo "web.sh: no page in $build_dir; run scripts/web.sh build first" >&2; exit 1; }
    exec python3 "$root/scripts/web_serve.py" "$build_dir" "${2:-8080}"
    ;;
  test)
    [ -f "$root/tests/web/run.mjs" ] || { echo "web.sh: no browser tests (tests/web/run.mjs is missing)" >&2; exit 1; }
    [ -d "$root/tests/web/node_modules" ] || { echo "web.sh: the browser tests' packages are missing; run scripts/web.sh build first" >&2; exit 1; }
    shift
    exec node "$root/tests/web/run.mjs" "$@"
    ;;
  *) usage ;;
esac
