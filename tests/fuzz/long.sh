#!/usr/bin/env bash
# The long fuzz run: every target (or those named) for FUZZ_SECONDS (default
# 3600) seconds, FUZZ_PARALLEL (default 4) at a time, growing the corpus in
# FUZZ_CORPUS (default build/fuzz/corpus, kept between runs). Afterwards each
# target's corpus is merged down to the inputs that add coverage, in
# FUZZ_CORPUS/<target>.min, ready to be copied into tests/fuzz/corpus/.
#   tests/fuzz/long.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
export FUZZ_SECONDS=${FUZZ_SECONDS:-3600}
export FUZZ_PARALLEL=${FUZZ_PARALLEL:-4}
corpus=${FUZZ_CORPUS:-build/fuzz/corpus}
status=0
tests/fuzz/run.sh "$@" || status=$?
for bin in build/fuzz/bin/fuzz_*; do
  target=$(basename "$bin")
  if [ $# -gt 0 ] && [[ " $* " != *" $target "* ]]; then
    continue
  fi
  [ -d "$corpus/$target" ] || continue
  rm -rf "$corpus/$target.min"
  mkdir -p "$corpus/$target.min"
  "$bin" -merge=1 "$corpus/$target.min" "$corpus/$target" "tests/fuzz/corpus/$target" \
    >"build/fuzz/logs/$target.merge.log" 2>&1
  echo "fuzz: $target corpus $(ls "$corpus/$target" | wc -l) inputs, merged to" \
    "$(ls "$corpus/$target.min" | wc -l) in $corpus/$target.min"
done
exit $status
