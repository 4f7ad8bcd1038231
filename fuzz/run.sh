#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time
# from its seed corpus (fuzz/corpus/NAME, read, never written: what a run finds
# goes to build-fuzz/corpus-NAME).
#   NORPELIX_FUZZ_SECONDS  time for each target (default 60)
#   NORPELIX_FUZZ_SEED     libFuzzer's random seed, the same for every target
#                          (CI sets one, so a run can be repeated; default:
#                          libFuzzer picks one and prints it)
#   NORPELIX_FUZZ_RUNS     stop each target after this many inputs (default: no
#                          bound but the time)
# Every target runs even when one fails; a crash, a leak or a timeout fails the
# run, and the input that caused it stays in build-fuzz/crashes/ (named after
# the target) to be run again (TARGET INPUT) and to become a regular test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages fuzz || exit 1
seconds=${NORPELIX_FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DNORPELIX_FUZZ=ON \
  -DNORPELIX_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(build_jobs)" >/dev/null
mkdir -p build-fuzz/crashes
options=(-max_total_time="$seconds" -max_len=4096 -print_final_stats=0)
if [ -n "${NORPELIX_FUZZ_SEED:-}" ]; then options+=(-seed="$NORPELIX_FUZZ_SEED"); fi
if [ -n "${NORPELIX_FUZZ_RUNS:-}" ]; then options+=(-runs="$NORPELIX_FUZZ_RUNS"); fi
failed=()
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  work=build-fuzz/corpus-$name
  rm -rf "$work" && mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s${NORPELIX_FUZZ_SEED:+, seed $NORPELIX_FUZZ_SEED}"
  status=0
  (cd build-fuzz && "../$target" "${options[@]}" -artifact_prefix="crashes/$name-" \
     "../$work" "../fuzz/corpus/$name" >"fuzz-$name.log" 2>&1) || status=$?
  tail -n 3 "build-fuzz/fuzz-$name.log"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "build-fuzz/fuzz-$name.log" >&2 || true
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "norpelix: fuzzing failed for ${failed[*]}; the inputs are in build-fuzz/crashes/, the logs in build-fuzz/fuzz-NAME.log" >&2
  exit 1
fi
