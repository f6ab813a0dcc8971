#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/fuzz_*.cpp) with clang, address
# and undefined-behaviour sanitizers, and runs each for FUZZ_SECONDS (default
# 30) seconds, FUZZ_PARALLEL (default 3) targets at a time. Seeds come from
# tests/fuzz/corpus/<target>/ (committed; put any input that once crashed
# there as a regression case); new finds go to FUZZ_CORPUS/<target>/ (default
# build/fuzz/corpus, kept from run to run) and crashing inputs to
# build/fuzz/artifacts/. An optional tests/fuzz/<target>.dict is passed to the
# fuzzer. Targets named as arguments run alone (`run.sh fuzz_json`).
# tests/fuzz/long.sh runs them for an hour each.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-30}
parallel=${FUZZ_PARALLEL:-3}
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang not found, skipping the fuzz targets"
  exit 0
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/fuzz_*.cpp; do
    [ -e "$src" ] && targets+=("$(basename "$src" .cpp)")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi

build=build/fuzz
corpus=${FUZZ_CORPUS:-$build/corpus}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer -g -Wno-unknown-warning-option"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DWORDGAME_FUZZ=ON -DWORDGAME_WERROR=OFF -DWORDGAME_TESTS=OFF -DWORDGAME_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-8}" --target "${targets[@]}" >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log"
  exit 1
}

# Runs one target; its verdict goes to logs/<target>.verdict.
fuzz_one() {
  local target=$1
  local seeds=tests/fuzz/corpus/$target
  local finds=$corpus/$target
  local artifacts=$build/artifacts/$target
  local log=$build/logs/$target.log
  mkdir -p "$seeds" "$finds" "$artifacts" "$(dirname "$log")"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
              -artifact_prefix="$artifacts/")
  [ -f "tests/fuzz/$target.dict" ] && args+=(-dict="tests/fuzz/$target.dict")
  if "$build/bin/$target" "${args[@]}" "$finds" "$seeds" >"$log" 2>&1; then
    echo "fuzz: $target clean: $(grep -o "Done [0-9]* runs in [0-9]* second(s)" "$log")" \
      >"$build/logs/$target.verdict"
  else
    {
      echo "fuzz: $target FAILED; crashing input in $artifacts/, log in $log"
      tail -n 40 "$log"
    } >"$build/logs/$target.verdict"
    return 1
  fi
}

failed=0
running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for target in "${targets[@]}"; do
  cat "$build/logs/$target.verdict"
done
exit $failed
