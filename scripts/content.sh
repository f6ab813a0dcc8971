#!/usr/bin/env bash
# Generated content (level sets) goes to BUILD_DIR/content; the game reads it
# before the small hand-made sets under resources/. Nothing generated is
# committed.
set -euo pipefail
build=${1:?usage: content.sh BUILD_DIR}
mkdir -p "$build/content"
