#!/usr/bin/env bash
# Builds norpelix optimised and runs the typist's benchmark (not part of the tests).
#   bash scripts/bench.sh [keys] [gap between keys in ms]
#   NORPELIX_JOBS   parallel jobs for the build (default: the processors this process may use)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(build_jobs)" --target norpelix norpelix_floor norpelix_bench >/dev/null
build-bench/bench/norpelix_bench build-bench/norpelix build-bench/bench/norpelix_floor "${1:-500}" "${2:-5}"
