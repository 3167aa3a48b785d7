#!/usr/bin/env bash
# Builds the game for a web browser into build/web/page/ (index.html, matgo.js, matgo.wasm and
# matgo.data, the packed pictures, sounds and font) and serves it on 127.0.0.1, printing the address.
#   tools/web.sh              build, then serve until stopped (WEB_PORT, default 8029)
#   tools/web.sh --build      build only
#   tools/web.sh --test       build, then play the page in headless Chromium (tests/web/); the screens
#                             it looked at go to build/web/shots/
# The libraries come from tools/web_libs.sh (cached per user, see there), the assets and the reference
# screenshots from the desktop build in build/release/ (MATGO_DESKTOP_BUILD moves it).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: tools/web.sh [--build | --test]" >&2; exit 2 ;;
esac

for tool in emcc emcmake node npm; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
export NODE_PATH=/usr/share/nodejs
jobs=${WEB_JOBS:-4}

# The desktop build renders the assets and plays the reference runs.
desktop=${MATGO_DESKTOP_BUILD:-build/release}
if [ ! -f "$desktop/CMakeCache.txt" ]; then
  cmake -S . -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Quiet builds that still say why when they fail.
quietly() {
  local log
  log=$(mktemp)
  "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; rm -f "$log"; return 1; }
  rm -f "$log"
}
quietly cmake --build "$desktop" -j"$jobs" --target matgo matgo_assets

prefix=$(tools/web_libs.sh | tail -n1)
# Test programs of CMake's checks run in node: see tools/web_libs.sh.
# emcmake names the command it runs on stderr first; errors still show.
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DMATGO_WEB_ASSETS_DIR="$PWD/$desktop/assets" 2> >(grep -v '^configure: ' >&2) >/dev/null
quietly cmake --build build/web -j"$jobs" --target matgo
page=$PWD/build/web/page

case $mode in
  build) echo "web: the page is in $page" ;;
  serve)
    port=${WEB_PORT:-8029}
    echo "web: serving $page at http://127.0.0.1:$port/"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
    ;;
  test)
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    # The screens the tests looked at are kept in build/web/shots/ for a person to see.
    MATGO_WEB_PAGE=$page MATGO_DESKTOP_BIN=$PWD/$desktop/bin/matgo MATGO_WEB_SHOTS=$PWD/build/web/shots \
      node --test --test-concurrency=1 tests/web/
    ;;
esac
