#!/usr/bin/env bash
# Measures what a static screen costs: starts the game in a window under Xvfb, lets it settle,
# then reads the process's CPU time over a span (30 s by default) and prints it as a share of one
# core.   tools/idle_cpu.sh [seconds] [game binary]
set -euo pipefail
cd "$(dirname "$0")/.."
span=${1:-30}
game=${2:-build/release/bin/matgo}
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --seed 1 --data-dir "$data" >/dev/null 2>&1 &
runner=$!
# The game is a child of xvfb-run; wait for it to appear. Ending the game ends xvfb-run and its
# server.
pid=""
for _ in $(seq 100); do
  pid=$(pgrep -n -x -P "$runner" "$(basename "$game")" 2>/dev/null || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }
sleep 5  # past the opening animations
start=$(cpu_ticks "$pid")
sleep "$span"
end=$(cpu_ticks "$pid")
kill "$pid"
wait "$runner" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((end - start)) -v hz="$hz" -v s="$span" \
  'BEGIN { printf "idle CPU: %.1f%% of one core over %d s (%.2f s of CPU)\n", 100 * t / hz / s, s, t / hz }'
