#!/usr/bin/env bash
# Builds norpelix and starts it in this terminal; arguments go to the trainer.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v cmake >/dev/null || ! command -v g++ >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y --no-install-recommends g++ cmake make >/dev/null 2>&1 ||
      { apt-get update >/dev/null && apt-get install -y --no-install-recommends g++ cmake make; }
  else
    echo "missing packages; run: sudo apt-get install -y g++ cmake make" >&2
    exit 1
  fi
fi
cmake -S . -B build -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target norpelix >/dev/null
exec build/norpelix "$@"
