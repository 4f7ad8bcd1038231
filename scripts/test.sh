#!/usr/bin/env bash
# Builds norpelix and runs every test. Installs what is missing on a Debian
# machine when run as root; otherwise says what to install and stops.
#   NORPELIX_BUILD_DIR   build directory (default: build)
#   NORPELIX_CMAKE_ARGS  extra arguments for cmake
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libvterm-dev strace util-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
      { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}"; }
  else
    echo "missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build=${NORPELIX_BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build" -DNORPELIX_REQUIRE_TESTS=ON ${NORPELIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
