#!/usr/bin/env bash
# Builds norpelix and starts it in this terminal; arguments go to the trainer.
# Installs the compiler, cmake and make with the system's package manager when
# they are missing and it can; otherwise says what to install and stops.
# The build is in the checkout; the trainer runs in the directory this script
# was started from, where it keeps its files.
#   NORPELIX_BUILD_DIR   build directory (default: build, in the checkout)
#   NORPELIX_JOBS        parallel jobs (default: the processors this process may use)
#   CXX                  the C++ compiler (default: c++)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/packages.sh"
ensure_packages build || exit 1

build=${NORPELIX_BUILD_DIR:-build}
case $build in
  /*) ;;
  *) build=$source_dir/$build ;;
esac
cmake -S "$source_dir" -B "$build" -DNORPELIX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(build_jobs)" --target norpelix >/dev/null
exec "$build/norpelix" "$@"
