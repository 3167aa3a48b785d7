#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build/fuzz and runs each one for a bounded
# time from a fresh seed corpus. A finding fails the script and leaves its input in build/fuzz/findings/.
#   tools/fuzz.sh                 every target for 5 seconds (the CI stage)
#   tools/fuzz.sh --seconds 600   longer runs
#   tools/fuzz.sh --runs 10000000 --parallel 4 [target ...]   a fixed number of executions
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=5
runs=""
parallel=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATGO_FUZZ=ON \
  -DMATGO_TESTS=OFF -DMATGO_BENCH=OFF -DMATGO_ASSETS=OFF >/dev/null
if ! built=$(cmake --build build/fuzz -j"$(nproc)" --target matgo_fuzzers 2>&1); then
  echo "$built" | tail -50
  exit 1
fi
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_sealed_file fuzz_simple_data fuzz_database fuzz_tavo_integer
                                      fuzz_rich_text fuzz_zip fuzz_remote_config fuzz_shell_files)

work=${MATGO_FUZZ_WORK:-build/fuzz/run}
rm -rf "$work"
mkdir -p "$work" build/fuzz/findings
python3 fuzz/seeds.py "$work/seeds"

bound=(-max_total_time="$seconds")
[ -n "$runs" ] && bound=(-runs="$runs")

# Inputs near the size of real files: documents and archives up to 64 KiB, money texts far shorter
# (printing a long number costs time to the square of its length, which is no finding).
max_len() {
  case "$1" in
    fuzz_tavo_integer) echo 64 ;;
    *) echo 65536 ;;
  esac
}

run_one() {
  local target=$1
  mkdir -p "$work/corpus/$target"
  # -rss_limit_mb holds every run to what the game may use; leaks are the sanitizer build's
  # business (the tests), not the fuzzer's.
  if build/fuzz/bin/"$target" "${bound[@]}" -max_len="$(max_len "$target")" -rss_limit_mb=2048 -detect_leaks=0 \
      -artifact_prefix=build/fuzz/findings/"$target"- -print_final_stats=1 \
      "$work/corpus/$target" "$work/seeds/$target" >"$work/$target.log" 2>&1; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$work/$target.log" | awk '{print $2}') runs, no finding"
  else
    echo "$target: FINDING (see $work/$target.log)"
    tail -40 "$work/$target.log"
    return 1
  fi
}

status=0
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
