#!/usr/bin/env bash
# What scripts/start.sh and scripts/test.sh do after their install step, with
# a stand-in cmake (nothing is compiled): test.sh configures with the tests on
# and required, whatever else it is given, and fails when no test ran or one
# failed; start.sh runs the trainer in the directory it was started from, with
# its arguments and its exit status. The trainer's files and the build
# directories are kept out of git status.
#   bash scripts/build_steps_test.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/norpelix-steps.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

report() {
  local name=$1 problems=$2
  if [ -n "$problems" ]; then
    echo "FAIL $name:$problems" >&2
    sed 's/^/  output: /' "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

# The PATH the scripts run with: what the install step looks for as silent
# stand-ins, the real ctest, and a cmake that logs each call to $work/calls.
# Its configure (-S SOURCE -B BUILD ...) makes BUILD with the CTestTestfile
# of $work/tests; its build (--build BUILD) leaves there a norpelix that says
# where it runs and with what arguments, and ends with status 3. A BUILD
# outside $work is refused, so a script that ignores NORPELIX_BUILD_DIR
# fails here and leaves the checkout's build alone.
bin=$work/bin
mkdir "$bin"
for tool in c++ make pkg-config rsvg-convert man strace setpriv; do
  printf '#!/bin/sh\nexit 0\n' >"$bin/$tool"
done
for tool in ctest dirname basename uname mkdir cat chmod; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
cat >"$bin/cmake" <<EOF
#!/bin/sh
echo "\$*" >>"$work/calls"
# Nothing outside the test's own directory: not a checkout's build.
case \$1:\$2:\$4 in
  -S:*:"$work"/* | --build:"$work"/*:*) ;;
  *) echo "stand-in cmake: not in $work: \$*" >&2; exit 1 ;;
esac
case \$1 in
  -S)
    mkdir -p "\$4"
    cat "$work/tests" >"\$4/CTestTestfile.cmake" ;;
  --build)
    printf '#!/bin/sh\\necho "ran in \$(pwd)"\\nfor a in "\$@"; do echo "argument \$a"; done\\nexit 3\\n' >"\$2/norpelix"
    chmod +x "\$2/norpelix" ;;
esac
EOF
chmod +x "$bin"/*

# Runs SCRIPT (a path from DIR) in DIR with ARGS, after a fresh stand-in
# build directory; leaves its status in $status, its output in $work/out and
# cmake's calls in $work/calls.
run() {
  local dir=$1 script=$2
  shift 2
  rm -rf "$work/build" "$work/calls"
  touch "$work/calls"
  status=0
  (cd "$dir" && env -i PATH="$bin" HOME="$work" NORPELIX_JOBS=2 NORPELIX_BUILD_DIR="$work/build" \
    NORPELIX_CMAKE_ARGS="${cmake_args:-}" /bin/bash "$script" "$@") >"$work/out" 2>&1 || status=$?
}

# The value the last -DNAME=... of cmake's configure call sets.
configured() {
  local name=$1 word value=""
  # shellcheck disable=SC2013 # words of the call, not lines
  for word in $(grep -m1 -- '^-S ' "$work/calls"); do
    case $word in -D"$name"=*) value=${word#*=} ;; esac
  done
  echo "$value"
}

true_path=$(type -P true)
false_path=$(type -P false)
mkdir "$work/run"

# test.sh: NAME, the stand-in suite (CTestTestfile lines), the status wanted
# (0, or "fail" for any other), what its output must show.
check_test() {
  local name=$1 tests=$2 want=$3 shows=$4 problems=""
  printf '%s' "$tests" >"$work/tests"
  run "$work/run" "$source_dir/scripts/test.sh"
  case $want in
    0) [ "$status" = 0 ] || problems="$problems status $status, not 0;" ;;
    *) [ "$status" != 0 ] || problems="$problems status 0, not a failure;" ;;
  esac
  grep -qF -- "$shows" "$work/out" || problems="$problems it did not show '$shows';"
  [ "$(configured NORPELIX_TESTS)" = ON ] || problems="$problems configured NORPELIX_TESTS='$(configured NORPELIX_TESTS)', not ON;"
  [ "$(configured NORPELIX_REQUIRE_TESTS)" = ON ] ||
    problems="$problems configured NORPELIX_REQUIRE_TESTS='$(configured NORPELIX_REQUIRE_TESTS)', not ON;"
  grep -q -- "^--build $work/build " "$work/calls" || problems="$problems it did not build $work/build;"
  report "test.sh: $name" "$problems"
}

check_test "no test ran" "" fail "No tests were found"
check_test "a test passes" "add_test(passes \"$true_path\")
" 0 "100% tests passed"
check_test "a test fails" "add_test(passes \"$true_path\")
add_test(fails \"$false_path\")
" fail "fails (Failed)"
cmake_args="-DNORPELIX_TESTS=OFF -DNORPELIX_REQUIRE_TESTS=OFF" \
  check_test "the tests stay on whatever NORPELIX_CMAKE_ARGS says" "add_test(passes \"$true_path\")
" 0 "100% tests passed"

# start.sh, called by a relative path through a link from a directory of its
# own, with arguments that hold blanks.
mkdir "$work/run/a dir"
ln -s "$source_dir" "$work/run/a dir/checkout"
: >"$work/tests"
run "$work/run/a dir" checkout/scripts/start.sh -m "two words"
problems=""
[ "$status" = 3 ] || problems="$problems status $status, not the trainer's 3;"
[ "$(cat "$work/out")" = "ran in $work/run/a dir
argument -m
argument two words" ] || problems="$problems the trainer did not run in '$work/run/a dir' with '-m' 'two words';"
configure=$(grep -m1 -- '^-S ' "$work/calls" || true)
configure_source=${configure#-S }
configure_source=${configure_source%% -B *}
[ "$(cd "$configure_source" 2>/dev/null && pwd -P)" = "$(cd "$source_dir" && pwd -P)" ] ||
  problems="$problems it configured '$configure_source', not the checkout;"
[ "$(configured NORPELIX_TESTS)" = OFF ] || problems="$problems configured NORPELIX_TESTS='$(configured NORPELIX_TESTS)', not OFF;"
report "start.sh: the trainer runs where the script was called" "$problems"

# The trainer's files, the copies kept aside and the build directories are
# ignored in a checkout (where git is there to ask).
if command -v git >/dev/null 2>&1 && git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  problems=""
  : >"$work/out"
  for file in norpelix.sei norpelix.spd norpelix.log norpelix.his norpelix.sei.broken-20260101-093000 \
    norpelix.sei.broken-20260101-093000-2 .norpelix.sei.lock .norpelix.sei.4242.0.tmp \
    .norpelix.his.4242.1.tmp build/norpelix build-asan/CMakeCache.txt; do
    git -C "$source_dir" check-ignore -q --no-index -- "$file" || problems="$problems $file is not ignored;"
  done
  for file in scripts/start.sh README.md; do
    ! git -C "$source_dir" check-ignore -q --no-index -- "$file" || problems="$problems $file is ignored;"
  done
  report ".gitignore: the trainer's files and the build directories" "$problems"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures of the build steps went wrong" >&2
  exit 1
fi
