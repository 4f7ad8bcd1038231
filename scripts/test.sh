#!/usr/bin/env bash
# Builds norpelix and runs every test. Installs what is missing with the
# system's package manager when it can (as root; brew as the user); otherwise
# says what to install and stops (scripts/packages.sh).
#   NORPELIX_BUILD_DIR   build directory (default: build)
#   NORPELIX_CMAKE_ARGS  extra arguments for cmake
#   NORPELIX_JOBS        parallel jobs (default: the processors this process may use)
#   CXX                  the C++ compiler (default: c++)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages test || exit 1

build=${NORPELIX_BUILD_DIR:-build}
jobs=$(build_jobs)
# The tests on, and required, whatever an earlier configure of the same
# directory chose (scripts/start.sh builds without them).
# shellcheck disable=SC2086
cmake -S . -B "$build" ${NORPELIX_CMAKE_ARGS:-} -DNORPELIX_TESTS=ON -DNORPELIX_REQUIRE_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
# No test found is a failure, not a pass.
ctest --output-on-failure --no-tests=error -j "$jobs"
