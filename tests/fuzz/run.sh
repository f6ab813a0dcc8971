#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz/fuzz_*.cpp) with clang, address
# and undefined-behaviour sanitizers, and runs each for FUZZ_SECONDS (default
# 30) seconds. Seeds come from tests/fuzz/corpus/<target>/ (committed; put any
# input that once crashed there as a regression case); new finds go to
# build/fuzz/corpus/<target>/ and crashing inputs to build/fuzz/artifacts/.
# An optional tests/fuzz/<target>.dict is passed to the fuzzer.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-30}
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang not found, skipping the fuzz targets"
  exit 0
fi

targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  [ -e "$src" ] && targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi

build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer -g -Wno-unknown-warning-option"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DWORDGAME_FUZZ=ON -DWORDGAME_WERROR=OFF -DWORDGAME_TESTS=OFF -DWORDGAME_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-8}" --target "${targets[@]}"

failed=0
for target in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/$target
  finds=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$seeds" "$finds" "$artifacts" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$artifacts/")
  [ -f "tests/fuzz/$target.dict" ] && args+=(-dict="tests/fuzz/$target.dict")
  if "$build/bin/$target" "${args[@]}" "$finds" "$seeds" >"$log" 2>&1; then
    echo "fuzz: $target clean: $(grep -o "Done [0-9]* runs in [0-9]* second(s)" "$log")"
  else
    failed=1
    echo "fuzz: $target FAILED; crashing input in $artifacts/, log in $log"
    tail -n 40 "$log"
  fi
done
exit $failed
