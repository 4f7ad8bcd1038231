#!/usr/bin/env bash
# Builds norpelix optimised and times `norpelix report` on a generated history
# against wc -l (not part of the tests).
#   bash bench/report_bench.sh [drills] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build-bench -j 6 --target norpelix norpelix_report_bench >/dev/null
build-bench/bench/norpelix_report_bench build-bench/norpelix "${1:-1000000}" "${2:-5}"
