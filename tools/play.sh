#!/usr/bin/env bash
# Installs what the game needs, builds the game and its assets, and starts it. Arguments go to the game
# (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --game
# build/release is shared with tools/test.sh. A first configure here leaves the tests and benchmarks out (their
# packages may not be there); either way only the game and its assets are built.
first=()
[ -f build/release/CMakeCache.txt ] || first=(-DMATGO_TESTS=OFF -DMATGO_BENCH=OFF)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${first[@]}" >/dev/null
cmake --build build/release -j"$(nproc)" --target matgo matgo_assets
exec build/release/bin/matgo "$@"
