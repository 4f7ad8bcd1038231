#!/usr/bin/env bash
# Builds norpelix and starts it in this terminal; arguments go to the trainer.
# Installs the compiler, cmake and make with the system's package manager when
# they are missing and it can; otherwise says what to install and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages build || exit 1
cmake -S . -B build -DNORPELIX_TESTS=OFF >/dev/null
cmake --build build -j "$(build_jobs)" --target norpelix >/dev/null
exec build/norpelix "$@"
