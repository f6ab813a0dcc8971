#!/usr/bin/env bash
# Runs the whole test suite repeatedly on a loaded machine, to catch tests that
# pass or fail with timing: every test up to five times per round, in random
# order, with a busy loop on every core, and one more round under `nice -n 10`.
# Any failure fails the check. Run it after building the dev preset
# (`./test --stress` does both).
#
#   scripts/stress-tests.sh [--rounds N] [--repeat N] [--jobs N] [--no-load] [-- CTEST ARGS]
#
# Defaults: 5 loaded rounds, each test repeated until it fails or 5 times,
# 8 tests at a time. The busy loops stop when the script ends, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
repeat=5
jobs=8
load=1
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --no-load) load=0; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "stress-tests: unknown argument $1" >&2; exit 2 ;;
  esac
done

hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  hogs=()
}
trap stop_hogs EXIT

if [ "$load" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    # Bounded, so a hog outlives no interrupted run by long.
    timeout 3600 sh -c 'while :; do :; done' &
    hogs+=("$!")
  done
  echo "stress-tests: ${#hogs[@]} busy loops running"
fi

logdir=build/dev/stress
mkdir -p "$logdir"
failed_rounds=0
failed_tests=()
all_runs=0
all_failures=0

run_round() {
  local name="$1"
  shift
  local log="$logdir/$name.log"
  local status=0
  "$@" ctest --preset dev -j"$jobs" --schedule-random --repeat until-fail:"$repeat" --output-on-failure \
    ${extra[@]+"${extra[@]}"} >"$log" 2>&1 || status=$?
  local runs failures
  runs=$(grep -cE 'Test +#[0-9]+: ' "$log" || true)
  failures=$(grep -cE 'Test +#[0-9]+: .*\*\*\*' "$log" || true)
  all_runs=$((all_runs + runs))
  all_failures=$((all_failures + failures))
  echo "stress-tests: $name: $runs test runs, $failures failed (ctest status $status)"
  if [ "$status" != 0 ]; then
    failed_rounds=$((failed_rounds + 1))
    while IFS= read -r line; do
      failed_tests+=("$name: $line")
    done < <(sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || true)
  fi
}

for round in $(seq "$rounds"); do
  run_round "loaded-$round"
done
run_round niced nice -n 10

total=$((rounds + 1))
echo "stress-tests: $total rounds ($rounds loaded, 1 under nice -n 10), each test up to" \
  "$repeat times: $all_runs test runs, $all_failures failed, $failed_rounds rounds with" \
  "failures; logs in $logdir"
if [ "${#failed_tests[@]}" -gt 0 ]; then
  printf 'stress-tests: failed %s\n' "${failed_tests[@]}"
  exit 1
fi
