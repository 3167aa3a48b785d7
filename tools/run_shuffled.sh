#!/usr/bin/env bash
# Runs every test binary of a build folder whole, in one process, with its tests shuffled and
# repeated: the way a person runs bin/test_X by hand, where one test's leftovers can break the next
# (ctest starts a process per test and never shows that). Benchmarks and tests labelled "long" are
# left out. Binaries run in parallel; each one's output goes to BUILD_DIR/shuffled/NAME.log.
#
#   tools/run_shuffled.sh [-jN] [--repeat N] BUILD_DIR [gtest flags...]
#
# Extra flags reach every binary, e.g. --gtest_random_seed=7 to replay an order. Exit status 1 when
# any binary failed.
set -euo pipefail

jobs=$(nproc)
repeat=3
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --repeat) repeat=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 [-jN] [--repeat N] BUILD_DIR [gtest flags...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
logs=$build/shuffled
rm -rf "$logs"
mkdir -p "$logs"

# One line per binary from what ctest knows: the binary, its working folder and its environment,
# tab-separated, so each runs as ctest would run it.
ctest --test-dir "$build" --show-only=json-v1 -LE long >"$logs/tests.json"
python3 - "$logs/tests.json" >"$logs/binaries.tsv" <<'EOF'
import json, sys
seen = {}
for test in json.load(open(sys.argv[1]))["tests"]:
    command = test.get("command") or []
    if len(command) < 2 or not command[1].startswith("--gtest_filter="):
        continue  # not a GoogleTest binary (a script)
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    seen.setdefault(command[0], (props.get("WORKING_DIRECTORY", "."), props.get("ENVIRONMENT", [])))
for binary, (workdir, env) in sorted(seen.items()):
    print("\t".join([binary, workdir] + env))
EOF

if [ ! -s "$logs/binaries.tsv" ]; then
  echo "no test binaries in $build" >&2
  exit 1
fi

run_one() {
  local line=$1 logs=$2 repeat=$3
  shift 3
  local binary workdir name status
  IFS=$'\t' read -r -a fields <<<"$line"
  binary=${fields[0]}
  workdir=${fields[1]}
  name=$(basename "$binary")
  status=0
  (cd "$workdir" && env "${fields[@]:2}" timeout 1800 "$binary" --gtest_shuffle --gtest_repeat="$repeat" "$@") \
    >"$logs/$name.log" 2>&1 || status=$?
  # One write per binary, so parallel reports do not interleave.
  if [ "$status" = 0 ]; then
    echo "pass $name"
  else
    local seed failures
    seed=$(grep -m1 -o 'with a seed of [0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' || true)
    failures=$(grep '^\[  FAILED  \] [A-Za-z]' "$logs/$name.log" | sed 's/ ([0-9]* ms)$//' | sort -u | head -20 | sed 's/^/       /' || true)
    printf 'FAIL %s (exit %s, --gtest_random_seed=%s): %s\n%s' "$name" "$status" "${seed:-?}" \
      "$logs/$name.log" "${failures:+$failures$'\n'}"
  fi
}
export -f run_one

tr '\n' '\0' <"$logs/binaries.tsv" |
  xargs -0 -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$repeat" "$@" | tee "$logs/summary.txt"

total=$(wc -l <"$logs/binaries.tsv")
failed=$(grep -c '^FAIL ' "$logs/summary.txt" || true)
echo "every test binary whole, shuffled, repeated $repeat times: $((total - failed)) of $total binaries passed"
[ "$failed" = 0 ]
