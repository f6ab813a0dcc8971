#!/usr/bin/env bash
# Configures build/asan-cases with the address and undefined-behaviour
# sanitizers (the first brings the leak checker) and prints the folder. The
# damaged-input cases (tests/asan/run.sh) and the leak run (scripts/leaks.sh)
# both build there, so they share one set of objects.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/asan-cases
# -O1 and line tables only: the sanitizers' usual choice, and the quickest to compile.
flags="-O1 -g1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -Wno-maybe-uninitialized"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE= -DWORDGAME_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
echo "$build"
