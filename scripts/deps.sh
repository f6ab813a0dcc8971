#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the content tools
# need. Idempotent and non-interactive: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsimdjson-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libutf8proc-dev libspdlog-dev libcli11-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libboost-dev libpq-dev postgresql wrk nginx-light
  xvfb xdotool clang libclang-rt-14-dev clang-format
  mono-mcs mono-runtime
  wamerican wngerman wfrench wdanish wswedish wnorwegian
  hunspell hunspell-en-us hunspell-de-de hunspell-fr hunspell-da hunspell-sv hunspell-no
  python3 python3-libvoikko libvoikko1 voikko-fi
)
# The word-list script needs npm; a machine that has it from elsewhere keeps it.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

# Another apt or dpkg (an upgrade, a second terminal) may hold the package
# locks for minutes: wait for it instead of failing.
lock_timeout=600
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)

# Prints the process holding one of the locks, if one does. /proc/locks names
# a locked file by device (major:minor in hex) and inode, for POSIX and flock
# locks alike, and needs no root.
lock_holder() {
  local f dev id pid
  for f in "${locks[@]}"; do
    [ -e "$f" ] || continue
    dev=$(stat -c %d "$f")
    id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xffffff00))) \
      "$(stat -c %i "$f")")
    pid=$(awk -v id=" $id " 'index($0, id) { print $(NF - 3); exit }' /proc/locks)
    if [ -n "$pid" ]; then
      echo "$f held by process $pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone))"
      return
    fi
  done
}

wait_for_locks() {
  local holder waited=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    if ((waited == 0)); then
      echo "Waiting for another package manager to finish: $holder"
    fi
    if ((waited >= lock_timeout)); then
      echo "deps.sh: still locked after $waited s: $holder" >&2
      exit 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
}

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
# apt-get waits for the dpkg locks when given a timeout, but not for the
# lists lock that update takes: hence the loop first.
wait_for_locks
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout="$lock_timeout" "${missing[@]}"
