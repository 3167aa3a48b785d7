#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the asset pipeline and the packaging need.
# Idempotent: asks apt only for what is missing, and refreshes the package lists once.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev
  libssl-dev libgmp-dev
  fonts-nanum fontconfig
  librsvg2-bin sox libsox-fmt-mp3 lame
  xvfb xauth imagemagick xdotool
  dpkg-dev file lintian desktop-file-utils appstream
  python3
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
)
# The browser build and its test (tools/web.sh): emscripten, the source packages of the libraries
# (dpkg-dev unpacks them), Chromium for Playwright, and node, with npm where node came without it.
web_packages=(emscripten binaryen dpkg-dev chromium nodejs)
command -v npm >/dev/null || web_packages+=(npm)
packages+=("${web_packages[@]}")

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
