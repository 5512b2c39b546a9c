#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Quiet and quick when everything is already there; safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config git python3
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libtweeny-dev
  libsqlite3-dev sqlite3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libbullet-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libstb-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
