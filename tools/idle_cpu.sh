#!/usr/bin/env bash
# Measures what a screen at rest costs: starts the game in a window under Xvfb, drives it to the
# screen, lets it settle, then reads the process's CPU time over a span (30 s by default) and prints
# it as a share of one core. Screens: "title" (the sign-in choice), "table" (the player's turn of
# the first round) and "menu" (the game menu open over the table); all three by default.
#   tools/idle_cpu.sh [seconds] [game binary] [screen...]
# The game gets a data and a configuration folder of its own, removed afterwards, so the player's
# record, settings and window place are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
span=${1:-30}
game=${2:-build/release/bin/matgo}
shift $(($# < 2 ? $# : 2))
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(title table menu)
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
unset MATGO_DATA_DIR MATGO_SNAPSHOT_DIR
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Frames at 60 a second. The sign-in choice shows 1.5 s after start; the guest signs in and starts.
start_round=$'wait 150\ntap 360 230\nwait 60\ntap 360 330\n'
# The help page of a new version comes once: a first run without a window closes it, so the
# measured runs find the table as a returning player does.
printf '%swait 1500\nkey back\nwait 60\n' "$start_round" >"$work/first.txt"
"$game" --headless --seed 1 --data-dir "$work/data" --script "$work/first.txt" >/dev/null

measure() {
  local screen=$1 script=$2 settle=$3 data="$work/data-$1"
  cp -r "$work/data" "$data"
  local args=(--seed 1 --data-dir "$data")
  [ -n "$script" ] && { printf '%s' "$script" >"$work/$screen.txt"; args+=(--script "$work/$screen.txt"); }
  xvfb-run -a -s "-screen 0 1080x1920x24" "$game" "${args[@]}" >/dev/null 2>&1 &
  local runner=$! pid=""
  # The game is a child of xvfb-run; ending the game ends xvfb-run and its server.
  for _ in $(seq 100); do
    pid=$(pgrep -n -x -P "$runner" "$(basename "$game")" 2>/dev/null || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }
  sleep "$settle"
  local start end
  start=$(cpu_ticks "$pid")
  sleep "$span"
  end=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$runner" 2>/dev/null || true
  awk -v t=$((end - start)) -v hz="$(getconf CLK_TCK)" -v s="$span" -v n="$screen" \
    'BEGIN { printf "idle CPU, %-5s: %.1f%% of one core over %d s (%.2f s of CPU)\n", n, 100 * t / hz / s, s, t / hz }'
}

for screen in "${screens[@]}"; do
  case $screen in
    title) measure title "" 5 ;;
    # Past the deal and the mission board, to the player's first turn (the round waits for him).
    table) measure table "${start_round}wait 1000000"$'\n' 25 ;;
    menu) measure menu "${start_round}wait 1500"$'\nkey back\nwait 1000000\n' 32 ;;
    *) echo "no such screen: $screen (title, table or menu)" >&2; exit 2 ;;
  esac
done
