#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and an
# address + undefined-behaviour sanitizer build; tests labelled "tsan" also run under the
# thread sanitizer, every fuzz target runs for a few seconds (tools/fuzz.sh), and the normal build is
# packaged as a .deb and checked. --quick runs the normal build only. Tests labelled "long" run only
# when asked for (ctest -L long). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
if [ "${1:-}" = "--quick" ]; then quick=1; shift; fi

tools/setup.sh
jobs=$(nproc)

configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

run_tests() {
  local dir=$1; shift
  ctest --test-dir "$dir" --output-on-failure --timeout 900 -j"$jobs" -LE long "$@"
}

echo "== normal build"
# tools/play.sh may have configured this folder without the tests.
configure build/release -DMATGO_TESTS=ON -DMATGO_BENCH=ON
cmake --build build/release -j"$jobs"
run_tests build/release "$@"
echo "== every test binary whole, shuffled, repeated"
tools/run_shuffled.sh -j"$jobs" build/release
[ "$quick" = 1 ] && exit 0

echo "== Debian package"
dist/check_package.sh build/release

# The sanitizer builds make only what their tests need: no benchmarks, the normal build's pictures and sounds
# instead of the same files rendered again, and line tables (all a report needs) instead of full debug
# information, which took some 40% of their compile time.
lean=(-DMATGO_BENCH=OFF -DMATGO_ASSETS=OFF -DMATGO_ASSETS_DIR="$PWD/build/release/assets"
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

echo "== address + undefined-behaviour sanitizer build"
configure build/asan -DMATGO_SANITIZE=ON "${lean[@]}"
cmake --build build/asan -j"$jobs"
run_tests build/asan "$@"

echo "== thread sanitizer build"
configure build/tsan -DMATGO_TSAN=ON "${lean[@]}"
cmake --build build/tsan -j"$jobs" --target matgo_tsan_tests
run_tests build/tsan -L tsan "$@"

echo "== fuzz targets, 5 seconds each"
tools/fuzz.sh --seconds 5 --parallel "$jobs"

echo "== web build in a browser"
tools/web.sh --test
