#!/usr/bin/env bash
# Builds the damaged-resource and damaged-store cases (cmake/AsanCases.cmake)
# with the address and undefined-behaviour sanitizers in build/asan-cases and
# runs them; any report fails the run. Only the engine and those tests are
# compiled, so this stays quick.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(tests/asan/configure.sh)
cmake --build "$build" -j"${ASAN_JOBS:-8}" --target asan_cases >/dev/null
if "$build/bin/asan_cases" --gtest_brief=1 >"$build/asan_cases.log" 2>&1; then
  echo "asan: damaged-input cases clean: $(grep -o "[0-9]* tests* from [0-9]* test suites* ran" "$build/asan_cases.log")"
else
  echo "asan: damaged-input cases FAILED; log in $build/asan_cases.log"
  tail -n 60 "$build/asan_cases.log"
  exit 1
fi
