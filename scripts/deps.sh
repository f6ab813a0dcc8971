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

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
