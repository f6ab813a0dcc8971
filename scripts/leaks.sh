#!/usr/bin/env bash
# Plays the real game under the leak checker and fails on any leak that
# tests/leaks/lsan.supp does not name. Builds the game with the address and
# undefined-behaviour sanitizers in build/asan-cases (tests/asan/configure.sh)
# and runs, each a process of its own with its own check at exit:
#   play    the bot plays LEVELS levels headless, no ads
#   ads     LEVELS more on the same data with simulated ads, half filled
#   spin    the next day: the day's gift and a turn of the spin wheel
#           (skipped, and said so, while the player has too few flowers)
#   tour    a player three levels in walks the screens (tests/leaks/tour.txt)
#   window  one level in a real window under Xvfb, when xvfb-run is there
# The last line is the figure: runs, levels, leaks found; any failed run
# fails the script.
#   scripts/leaks.sh [--levels N]     (default 50)
# Level sets come from build/dev/content (scripts/content.sh build/dev).
set -euo pipefail
cd "$(dirname "$0")/.."

levels=50
if [ "${1:-}" = "--levels" ]; then
  levels=${2:?--levels wants a number}
fi
content=build/dev/content
if [ ! -d "$content/Json" ]; then
  echo "leaks: no level sets in $content: run scripts/content.sh build/dev first" >&2
  exit 1
fi

build=$(tests/asan/configure.sh)
cmake --build "$build" -j"${ASAN_JOBS:-8}" --target wordgame >/dev/null
game="$PWD/$build/bin/wordgame"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
logs="$build/leaks"
rm -rf "$logs"
mkdir -p "$logs"

export WORDGAME_RESOURCES="$PWD/$content:$PWD/resources"
export LSAN_OPTIONS="suppressions=$PWD/tests/leaks/lsan.supp:print_suppressions=1"
runs=0
played=0
failed=()

# run NAME COMMAND...: a run fails on a sanitizer report or an unsolved level;
# the others still run. Reports go to a file per process, named after the run.
run() {
  local name=$1
  shift
  runs=$((runs + 1))
  if ! ASAN_OPTIONS="log_path=$PWD/$logs/$name" "$@" >"$logs/$name.out" 2>&1; then
    failed+=("$name")
    echo "leaks: the $name run failed (output in $logs/$name.out):"
    tail -n 5 "$logs/$name.out"
    cat "$logs/$name".[0-9]* 2>/dev/null | head -n 60
  fi
  played=$((played + $(grep -c '^autoplay level [0-9]* solved' "$logs/$name.out" || true)))
}

mkdir "$work/player" "$work/tour" "$work/window"
run play "$game" --headless --data-dir "$work/player" \
  --clock 2026-12-22T09:00:00 --autoplay "$levels"
run ads "$game" --headless --data-dir "$work/player" \
  --clock 2026-12-22T12:00:00 --ads sim:fill=0.5 --autoplay "$levels"
flowers=$(sed -n 's/^autoplay start: items .* flowers=\([0-9]*\).*/\1/p' "$logs/ads.out")
if [ "${flowers:-0}" -ge 10 ]; then
  run spin "$game" --headless --data-dir "$work/player" \
    --clock 2026-12-23T10:00:00 --script tests/leaks/spin.txt
else
  echo "leaks: spin skipped: ${flowers:-0} flowers after $levels levels, a turn takes 10"
fi
run tour-setup "$game" --headless --data-dir "$work/tour" \
  --clock 2026-12-22T09:00:00 --autoplay 3
run tour "$game" --headless --data-dir "$work/tour" \
  --clock 2026-12-23T10:00:00 --script tests/leaks/tour.txt
if command -v xvfb-run >/dev/null 2>&1; then
  # The software renderer and framebuffer keep the GL driver out: SDL unloads
  # it at exit, and what it still held then shows as a leak with no name.
  run window env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    xvfb-run -a "$game" --data-dir "$work/window" --autoplay 1
fi

leaks=$(cat "$logs"/*.[0-9]* 2>/dev/null | grep -c -E '^(Direct|Indirect) leak of' || true)
suppressed=$(cat "$logs"/*.[0-9]* 2>/dev/null |
  awk '/^Suppressions used:/ { on = 1; next } on && /^ *[0-9]+ / { n += $1 } /^-+$/ { on = 0 }
       END { print n + 0 }')
echo "leaks: $runs runs, $played levels and the screen tour; leaks found: $leaks," \
  "suppressed: $suppressed${failed[*]:+; failed: ${failed[*]}}"
((${#failed[@]} == 0))
