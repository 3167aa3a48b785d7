#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, zlib,
# libzip) for WebAssembly from Debian's own source packages: emscripten's ports would download theirs.
# Each library builds once per source version in <cache>/<name>-<version>/ and installs into
# <cache>/prefix-<key>/, where <key> names every version. The cache is the user's, so every checkout on
# the machine (CI's fresh clones too) reuses it: ${XDG_CACHE_HOME:-~/.cache}/matgo/web-libs, or
# WEB_LIBS_DIR. Prints the prefix on its last line.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

cache=${WEB_LIBS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/matgo/web-libs}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
# One build at a time per cache.
exec 9>"$cache/.lock"
flock 9
export NODE_PATH=/usr/share/nodejs
node_emulator="$(command -v node);--no-experimental-fetch"
# Single-threaded (this emscripten cannot do TLS), no closure compiler (too old here).
export CFLAGS="-O2" CXXFLAGS="-O2" LDFLAGS="--closure=0"

# Source package = the -dev package whose installed version the desktop build uses.
libraries=(zlib=zlib1g-dev freetype=libfreetype-dev libzip=libzip-dev libsdl2=libsdl2-dev
  libsdl2-image=libsdl2-image-dev libsdl2-mixer=libsdl2-mixer-dev libsdl2-ttf=libsdl2-ttf-dev)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# deb-src lines for the suites the machine's apt already uses, once.
ensure_sources() {
  local list=/etc/apt/sources.list.d/matgo-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
  else
    list=/etc/apt/sources.list.d/matgo-web-src.list
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo[@]}" tee "$list" >/dev/null
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
}

names=() versions=() tags=()
for entry in "${libraries[@]}"; do
  lib=${entry%%=*} dev=${entry#*=}
  v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
  [ -n "$v" ] || { echo "web_libs: $dev is not installed (tools/setup.sh)" >&2; exit 1; }
  names+=("$lib") versions+=("$v") tags+=("$lib-${v//[:~]/_}")
done
key=$(printf '%s\n' "${tags[@]}" | sha256sum | cut -c1-12)
prefix=$cache/prefix-$key
mkdir -p "$prefix"

# Unpacks one source package into its version's folder (kept), and prints the source tree.
fetch() {
  local lib=$1 version=$2 dir=$cache/$3
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    apt-cache showsrc "$lib" 2>/dev/null | grep -q "^Version: $version\$" || ensure_sources
    # A mirror may lack the source of the installed version (a security update's, for one): then the
    # newest other version it has.
    local v fetched=
    for v in "$version" $(apt-cache showsrc "$lib" 2>/dev/null | sed -n 's/^Version: //p' | sort -rVu | grep -vxF "$version"); do
      find "$dir" -mindepth 1 -delete
      if (cd "$dir" && apt-get source -q "$lib=$v" >"$dir/source.log" 2>&1); then fetched=$v; break; fi
    done
    [ -n "$fetched" ] || { tail -n 5 "$dir/source.log" >&2; exit 1; }
    [ "$fetched" = "$version" ] || echo "web_libs: no source of $lib $version here; building $fetched" >&2
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d ! -name build | head -n1
}

# Configures, builds and installs one library into the prefix unless its stamp is there.
build() {
  local lib=$1 version=$2 tag=$3; shift 3
  local stamp=$prefix/.built-$tag
  [ -f "$stamp" ] && return 0
  local src
  src=$(fetch "$lib" "$version" "$tag")
  echo "web_libs: building $tag" >&2
  local out=$cache/$tag/build
  rm -rf "$out"
  if [ "$lib" = zlib ]; then
    # Its CMake file always adds a shared library with a Windows resource that the Debian source drops.
    (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"${WEB_LIBS_JOBS:-4}" install) \
      >"$cache/$tag/build.log" 2>&1 || { tail -n 40 "$cache/$tag/build.log" >&2; exit 1; }
    touch "$stamp"
    return 0
  fi
  # Checks that run a test program run it in node: this emscripten's own emulator line passes node 20 a
  # flag it rejects, and its code loads the wasm with fetch() when there is one, which node 20's cannot.
  emcmake cmake -S "$src" -B "$out" -G Ninja "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_emulator" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >"$cache/$tag/configure.log" 2>&1 || { tail -n 40 "$cache/$tag/configure.log" >&2; exit 1; }
  cmake --build "$out" -j"${WEB_LIBS_JOBS:-4}" >"$cache/$tag/build.log" 2>&1 ||
    { tail -n 40 "$cache/$tag/build.log" >&2; exit 1; }
  cmake --install "$out" >/dev/null
  touch "$stamp"
}

for i in "${!names[@]}"; do
  lib=${names[$i]} tag=("${versions[$i]}" "${tags[$i]}")
  case $lib in
    zlib) build "$lib" "${tag[@]}" ;;
    freetype)
      build "$lib" "${tag[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON ;;
    libzip)
      build "$lib" "${tag[@]}" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF ;;
    libsdl2)
      build "$lib" "${tag[@]}" -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON ;;
    libsdl2-image)
      build "$lib" "${tag[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
      # Its package file looks for libjpeg and libpng even when stb_image reads both.
      sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake" ;;
    libsdl2-mixer)
      build "$lib" "${tag[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF ;;
    libsdl2-ttf)
      build "$lib" "${tag[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
  esac
done
# RapidJSON is headers only: the installed ones, with a package file that points at the prefix (the
# system's would add /usr/include, whose headers are not the page's).
rapidjson=$(dpkg-query -W -f='${Version}' rapidjson-dev 2>/dev/null || true)
[ -n "$rapidjson" ] || { echo "web_libs: rapidjson-dev is not installed (tools/setup.sh)" >&2; exit 1; }
if [ ! -f "$prefix/.built-rapidjson-$rapidjson" ]; then
  rm -rf "$prefix/include/rapidjson" && cp -r /usr/include/rapidjson "$prefix/include/"
  mkdir -p "$prefix/lib/cmake/RapidJSON"
  echo 'set(RAPIDJSON_INCLUDE_DIRS "${CMAKE_CURRENT_LIST_DIR}/../../../include")' \
    >"$prefix/lib/cmake/RapidJSON/RapidJSONConfig.cmake"
  touch "$prefix/.built-rapidjson-$rapidjson"
fi
echo "$prefix"
