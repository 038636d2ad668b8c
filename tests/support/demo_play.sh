#!/usr/bin/env bash
# Plays the demo twice on one fresh data folder: the first run writes the default game data, the
# second loads it; both play the autoplay script to its end.
# Usage: demo_play.sh path/to/quorvelle
set -euo pipefail
program=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

expect() {  # log, fragment
  if ! grep -qF -- "$2" "$1"; then
    echo "FAIL: $(basename "$1") has no line with: $2"
    exit 1
  fi
}

# The game-data lines are whole lines of their own.
expect_line() {  # log, line, "yes" or "no"
  if grep -qxF -- "$2" "$1"; then found=yes; else found=no; fi
  if [ "$found" != "$3" ]; then
    echo "FAIL: $(basename "$1"): line \"$2\" expected: $3"
    exit 1
  fi
}

play() {  # run number, the game-data line it must log, the one it must not
  local log="$data/run$1.log"
  if ! "$program" play --data "$data/game" >"$log" 2>&1; then
    echo "FAIL: run $1 exited non-zero"
    cat "$log"
    exit 1
  fi
  expect_line "$log" "$2" yes
  expect_line "$log" "$3" no
  expect "$log" "Autoplay: level 1 complete: the goal was reached"
  expect "$log" "Respawn Guaranted"
  expect "$log" "Autoplay: finished:"
  # The ads layer's analytics land beside the game data, one event a line.
  expect "$data/game/analytics.jsonl" '"event":"ADMOB_Inter_Shown"'
  expect "$data/game/analytics.jsonl" '"event":"IS_Inter_Shown"'
  expect "$data/game/analytics.jsonl" '"event":"MAX_Rewarded_End"'
}

play 1 "Default" "Load From file"
test -f "$data/game/Quorvelle.Data" || { echo "FAIL: no game-data file after run 1"; exit 1; }
play 2 "Load From file" "Default"
echo "both runs played to the end"
