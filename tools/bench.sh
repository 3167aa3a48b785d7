#!/usr/bin/env bash
# Builds the simulator and the engine benchmarks the way figures are taken: -O3, link-time optimisation and
# profile feedback (a training run of the simulator, then a rebuild that uses its profile), in build/bench.
# Then runs the benchmarks; extra arguments go to bench_engine_rounds.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh
dir=build/bench
profile="$PWD/$dir/profile"
jobs=$(nproc)

configure() {
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
    -DMATGO_TESTS=OFF -DMATGO_ASSETS=OFF -DCMAKE_CXX_FLAGS="$1" >/dev/null
}
build() {
  cmake --build "$dir" -j"$jobs" --target matgo-sim bench_engine_rounds
}

echo "== training build"
rm -rf "$profile"
configure "-fprofile-generate -fprofile-update=single -fprofile-dir=$profile"
build
for seats in "hard hard" "easy hard" "random easy"; do
  read -r seat0 seat1 <<<"$seats"
  "$dir/bin/matgo-sim" --rounds 100000 --seat0 "$seat0" --seat1 "$seat1" >/dev/null
done

echo "== optimised build"
configure "-fprofile-use -fprofile-dir=$profile -Wno-missing-profile"
build
"$dir/bin/bench_engine_rounds" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
