#!/usr/bin/env bash
# The long progress soak: builds the release preset's game and the soak
# driver, then kills the game at random moments KILLS times (default 200) on
# one data folder and checks after every kill that what it saved is there
# (bench/soak/main.cpp says what is compared). Prints its figures; fails on
# any lost value, any store that does not open, anything the driver cannot
# make sense of (a bot line that does not read, a game that ended before its
# kill, a file the game set aside), or a last start that cannot play; a
# failing round's data folder is kept for a look. Further arguments go to the
# driver (--seed N, --min-seconds S, --max-seconds S, --dir FOLDER, --keep).
#   scripts/soak.sh [KILLS] [DRIVER ARGS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
shift || true
cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-6}" --target wordgame wordsoak wordtool >/dev/null
[ -d build/release/content/Json ] || scripts/content.sh build/release >/dev/null
exec build/release/bin/wordsoak --game build/release/bin/wordgame --kills "$kills" \
  --max-seconds 10 "$@"
