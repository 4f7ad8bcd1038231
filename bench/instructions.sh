#!/usr/bin/env bash
# Instructions per key of the trainer in the bench's drills, counted by
# callgrind (repeatable on a busy machine, unlike seconds): the same bench run
# with two counts of keys, the difference over the keys between them.
#   bash bench/instructions.sh [fewer keys] [more keys]
set -euo pipefail
cd "$(dirname "$0")/.."
fewer=${1:-100}
more=${2:-400}
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is needed" >&2; exit 1; }
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)" --target norpelix norpelix_floor norpelix_bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat >"$out/under_callgrind" <<WRAP
#!/bin/sh
exec valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.\$BENCH_KEYS" "$PWD/build-bench/norpelix"
WRAP
chmod +x "$out/under_callgrind"
total() {
  BENCH_KEYS=$1 build-bench/bench/norpelix_bench "$out/under_callgrind" build-bench/bench/norpelix_floor "$1" 5 >"$out/bench.$1" 2>&1 ||
    { cat "$out/bench.$1" >&2; exit 1; }
  callgrind_annotate "$out/callgrind.$1" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
a=$(total "$fewer")
b=$(total "$more")
# Both drills type the keys: twice the difference in keys.
echo "instructions: $a with $fewer keys, $b with $more; per key $(( (b - a) / (2 * (more - fewer)) ))"
