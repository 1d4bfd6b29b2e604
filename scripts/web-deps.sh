#!/usr/bin/env bash
# Builds the C libraries the engine needs for the browser (zlib, libpng, libjpeg-turbo, FreeType,
# tinyxml2) with emscripten, from the sources of the same Debian packages that the desktop links.
# The sources come from Debian's archive through apt-get source with a list of sources of our own,
# so the machine's apt set-up is left as it is. Everything stays in the build tree:
#   $1/src     the unpacked sources (kept, so a rebuild fetches nothing)
#   $1/prefix  the static libraries, headers and pkg-config files the web preset links
# Usage: scripts/web-deps.sh BUILD_DIR/deps
set -euo pipefail

deps="$(realpath -m "${1:?usage: web-deps.sh DEPS_DIR}")"
prefix="$deps/prefix"
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0

packages=(zlib libpng1.6 libjpeg-turbo freetype tinyxml2)
# emscripten's tools run under node and find its modules where Debian keeps them.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
toolchain="$(dirname "$(realpath "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake"
jobs="${PELAVO_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6

fetch_sources() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
  local suite
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat >"$apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
LIST
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
  local missing=()
  for p in "${packages[@]}"; do
    compgen -G "$deps/src/$p-*/" >/dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  apt-get "${options[@]}" update -qq
  (cd "$deps/src" && apt-get "${options[@]}" source -qq --only-source "${missing[@]}")
}

source_dir() {
  compgen -G "$deps/src/$1-*/" | head -n1
}

# One library: configure with emcmake for a static, install-only build and install it into the prefix.
build() {
  local name="$1" dir
  dir="$(source_dir "$name")"
  shift
  echo "== $name ($dir) =="
  # Not emcmake: it runs configure checks under node with a flag that newer node refuses.
  cmake -S "$dir" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
}

# zlib's CMake file always adds a shared library, which wasm has not: its own configure builds only
# the static one.
build_zlib() {
  local dir
  dir="$(source_dir zlib)"
  echo "== zlib ($dir) =="
  # In a fresh copy: its makefile adds to an archive already there rather than replacing it.
  rm -rf "$deps/build/zlib"
  mkdir -p "$deps/build"
  cp -r "$dir" "$deps/build/zlib"
  (cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" install >/dev/null)
}

fetch_sources
build_zlib
zlib_options=(-DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${zlib_options[@]}"
# Its size checks run a test program, which a cross build cannot: wasm32 has 4-byte size_t and long.
build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE \
  -DUNSIGNED_LONG=4
# FreeType's own copy of zlib would clash with the real one at link time.
build freetype -DFT_REQUIRE_ZLIB=ON "${zlib_options[@]}" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
touch "$stamp"
