#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly with
# Debian's emscripten, from Debian's own source packages: SDL2, SDL2_mixer
# (WAV), SDL2_ttf, SDL2_image (its built-in stb backend), Bullet (single
# precision, as the desktop build), SQLite (one amalgamated file) and
# FreeType, static and with threads; beside them the header-only libraries
# (GLM, JSON, stb) of the desktop's Debian packages.
#
# The prefix lives outside the clone, in
#   ${VARNOK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnok-web}/deps-<key>
# where the key hashes the source versions, emscripten's version, the flags
# and this script. A prefix with the key of this run is used as it is; a new
# key builds a new one from nothing. Prints the prefix as its last line.
#
# Debian's sources come through a private apt list in the cache: the
# system's apt sources are read by no step and changed by none.
set -euo pipefail

cache=${VARNOK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/varnok-web}
jobs=${VARNOK_JOBS:-$(nproc)}
mkdir -p "$cache"

# What every object of the page is compiled with: threads, and exceptions at
# emscripten's default, as in the game's own objects (cmake/web.cmake says why).
cflags="-O2 -pthread"
cxxflags="$cflags"
source_packages=(libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image bullet sqlite3 freetype)
header_packages=(libglm-dev nlohmann-json3-dev libstb-dev)

say() { echo "web deps: $*" >&2; }

# --- Debian's sources, through a list of our own -------------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/parts/varnok-web-sources.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# As root apt would hand downloads to its _apt user, who cannot write into a
# home folder's cache; it then falls back to root with a warning each time.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
if ! apt-get "${apt_options[@]}" -qq update >"$cache/apt-update.log" 2>&1; then
  # Offline: the lists of an earlier run still name the versions.
  ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 || { cat "$cache/apt-update.log" >&2; say "cannot read Debian's source lists"; exit 1; }
  say "source lists not refreshed (offline?): using the earlier ones"
fi

version_of() { apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }
declare -A version
for p in "${source_packages[@]}"; do
  version[$p]=$(version_of "$p")
  [ -n "${version[$p]}" ] || { say "no source package $p in Debian's lists"; exit 1; }
done
declare -A header_version
for p in "${header_packages[@]}"; do
  header_version[$p]=$(dpkg-query -W -f='${Version}' "$p")
done

emcc_version=$(emcc --version | head -1)
key=$( {
  echo "$emcc_version"; echo "$cflags"; echo "$cxxflags"
  for p in "${source_packages[@]}"; do echo "$p ${version[$p]}"; done
  for p in "${header_packages[@]}"; do echo "$p ${header_version[$p]}"; done
  # The recipe: this script but its comments.
  grep -v "^ *#" "${BASH_SOURCE[0]}"
} | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

# --- Sources, downloaded once per version ---------------------------------
src=$cache/src
mkdir -p "$src/downloads"
source_dir() { # the unpacked tree of a package's version
  local p=$1 v=${version[$1]}
  echo "$src/$p-${v//[:+~]/_}"
}
for p in "${source_packages[@]}"; do
  dir=$(source_dir "$p")
  [ -d "$dir" ] && continue
  (cd "$src/downloads" && apt-get "${apt_options[@]}" -qq source --download-only "$p=${version[$p]}" >/dev/null)
  dsc=$(ls "$src/downloads/${p}_${version[$p]#*:}.dsc")
  # apt checked every file against the archive's signed index; the
  # maintainers' own signatures on the .dsc need keys this machine lacks.
  dpkg-source -x --skip-patches "$dsc" "$dir.partial" >"$cache/unpack.log" 2>&1 || { cat "$cache/unpack.log" >&2; exit 1; }
  mv "$dir.partial" "$dir"
done

# --- Building -------------------------------------------------------------
work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Built in place, marked complete at the very end: a run that broke off
# leaves no mark, and the next one starts that prefix again from nothing.
out=$prefix
rm -rf "$out"
mkdir -p "$out/include" "$out/lib/pkgconfig" "$cache/logs"

cmake_build() { # NAME SOURCE_DIR [cmake options...]
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DCMAKE_PREFIX_PATH="$out" -DCMAKE_FIND_ROOT_PATH="$out" -DBUILD_SHARED_LIBS=OFF \
    "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cxxflags" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

# One log per library; a failure shows its end.
step() { # NAME COMMAND...
  local name=$1 started=$SECONDS
  shift
  if "$@" >"$cache/logs/$name.log" 2>&1; then
    say "$name built in $((SECONDS - started)) s"
  else
    tail -30 "$cache/logs/$name.log" >&2
    say "$name failed (whole log: $cache/logs/$name.log)"
    return 1
  fi
}

build_sdl2() {
  cmake_build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
}
build_mixer() {
  cmake_build sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}
build_image() {
  cmake_build sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  # Its installed CMake file asks for libjpeg and libpng even when stb reads
  # those formats (fixed upstream after 2.6.3).
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$out/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}
build_freetype() {
  cmake_build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON
}
build_ttf() {
  cmake_build sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
build_bullet() {
  cmake_build bullet "$(source_dir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON
}
build_sqlite() {
  # SQLite's tree makes its one-file form with a host build step (tclsh).
  local dir=$work/sqlite
  cp -r "$(source_dir sqlite3)" "$dir"
  (cd "$dir" && ./configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  # shellcheck disable=SC2086
  emcc $cflags -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$out/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$out/include/"
}
build_headers() {
  # GLM and JSON keep their CMake files, which find their headers from where they lie.
  cp -r /usr/include/glm /usr/include/nlohmann "$out/include/"
  mkdir -p "$out/share/cmake"
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$out/share/cmake/"
  # stb: the headers, and its implementations compiled once as the Debian library is.
  cp -r /usr/include/stb "$out/include/"
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    >"$work/stb.c"
  # shellcheck disable=SC2086
  emcc $cflags -I"$out/include/stb" -c "$work/stb.c" -o "$work/stb.o"
  emar rcs "$out/lib/libstb.a" "$work/stb.o"
  printf 'prefix=%s\nName: stb\nDescription: stb image reading and writing\nVersion: %s\nLibs: -L${prefix}/lib -lstb\nCflags: -I${prefix}/include/stb\n' \
    "$prefix" "${header_version[libstb-dev]}" >"$out/lib/pkgconfig/stb.pc"
}

started=$SECONDS
say "building into $prefix with $jobs jobs (logs in $cache/logs)"
# What does not wait for another library runs side by side: SDL2's configure
# alone takes minutes of one core.
step sdl2 build_sdl2 &
sdl2=$!
step freetype build_freetype &
freetype=$!
others=()
step bullet build_bullet &
others+=($!)
step sqlite build_sqlite &
others+=($!)
step headers build_headers &
others+=($!)
failed=0
if wait $sdl2; then
  step sdl2_mixer build_mixer &
  others+=($!)
  step sdl2_image build_image &
  others+=($!)
  if wait $freetype; then step sdl2_ttf build_ttf || failed=1; else failed=1; fi
else
  failed=1
  wait $freetype || true
fi
for pid in "${others[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || { say "dependencies failed"; exit 1; }

touch "$out/.complete"
say "all dependencies built in $((SECONDS - started)) s"
echo "$prefix"
