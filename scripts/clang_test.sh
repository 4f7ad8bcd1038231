#!/usr/bin/env bash
# The second compiler of CI: builds the program and every test with clang and
# libc++ (GoogleTest built from the sources Debian ships in /usr/src/googletest,
# with the same library), warnings as errors, and runs the suite with that
# build. Then the program alone once more with nothing but POSIX 2008 and XSI
# asked of the C library (_XOPEN_SOURCE=700, no _GNU_SOURCE), as on the BSDs
# and macOS. Debian only (the GoogleTest sources' place).
#   NORPELIX_JOBS   parallel jobs (default: the processors this process may use)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages test || exit 1
ensure_packages clang || exit 1

jobs=$(build_jobs)
base=build-clang
compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# GoogleTest with libc++: a C++ library built with another standard library
# does not link with this one.
gtest=$base/googletest-install
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$base/googletest" "${compilers[@]}" -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$PWD/$gtest" >/dev/null
  cmake --build "$base/googletest" -j "$jobs" >/dev/null
  cmake --install "$base/googletest" >/dev/null
fi

cmake -S . -B "$base/norpelix" "${compilers[@]}" -DCMAKE_CXX_FLAGS="-stdlib=libc++ -Werror" \
  -DCMAKE_PREFIX_PATH="$PWD/$gtest" -DNORPELIX_REQUIRE_TESTS=ON >/dev/null
cmake --build "$base/norpelix" -j "$jobs"
(cd "$base/norpelix" && ctest --output-on-failure -j "$jobs")

# GoogleTest and the pseudo-terminal calls of the tests are no POSIX: only
# the program is held to it. glibc needs _GNU_SOURCE for libstdc++, so libc++.
cmake -S . -B "$base/xopen" "${compilers[@]}" \
  -DCMAKE_CXX_FLAGS="-stdlib=libc++ -Werror -U_GNU_SOURCE -D_XOPEN_SOURCE=700" -DNORPELIX_TESTS=OFF >/dev/null
cmake --build "$base/xopen" -j "$jobs" --target norpelix
echo "the program builds with _XOPEN_SOURCE=700 and without _GNU_SOURCE"
