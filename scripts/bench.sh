#!/usr/bin/env bash
# Builds norpelix optimised and runs the typist's benchmark (not part of the tests).
#   bash scripts/bench.sh [keys] [gap between keys in ms]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)" --target norpelix norpelix_floor norpelix_bench >/dev/null
build-bench/bench/norpelix_bench build-bench/norpelix build-bench/bench/norpelix_floor "${1:-500}" "${2:-5}"
