#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time
# (NORPELIX_FUZZ_SECONDS, default 60) from its seed corpus. A crash fails the run
# and leaves its input in build-fuzz/ to become a regular test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages fuzz || exit 1
seconds=${NORPELIX_FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DNORPELIX_FUZZ=ON \
  -DNORPELIX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(build_jobs)" >/dev/null
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  work=build-fuzz/corpus-$name
  rm -rf "$work" && mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  (cd build-fuzz && "../$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
     "../$work" "../fuzz/corpus/$name" 2>&1 | tail -n 3)
done
