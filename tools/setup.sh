#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent: asks apt only for what is missing, and
# refreshes the package lists once.
#   tools/setup.sh          everything: the game, the tests, the sanitizer and fuzz builds, the packaging,
#                           the web build
#   tools/setup.sh --game   only what building and running the game needs (tools/play.sh)
set -euo pipefail

# The compiler, the libraries the game links and the tools that render its pictures and sounds.
game=(
  cmake ninja-build g++
  rapidjson-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev
  fonts-nanum fontconfig
  librsvg2-bin sox libsox-fmt-mp3 lame imagemagick
  python3
)
# The tests and benchmarks, the real-window checks, the packaging checks, the JNI contract and the fuzzers.
tests=(
  pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libgmp-dev
  xvfb xauth xdotool x11-utils
  dpkg-dev file lintian desktop-file-utils appstream groff-base
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
)
# The browser build and its test (tools/web.sh): emscripten, the source packages of the libraries
# (dpkg-dev unpacks them), Chromium for Playwright, and node, with npm where node came without it.
web=(emscripten binaryen dpkg-dev chromium nodejs)
command -v npm >/dev/null || web+=(npm)

case "${1:-}" in
  "") packages=("${game[@]}" "${tests[@]}" "${web[@]}") ;;
  --game) packages=("${game[@]}") ;;
  *) echo "usage: tools/setup.sh [--game]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# sudo resets the environment, so the frontend is set on apt's own command line.
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${apt[@]}" update -q
"${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
