# shellcheck shell=bash
# What the build and the tests need from the system, by each system's package
# names, and how to get it. Sourced by start.sh, test.sh and .ci/run; bash 3.2
# (macOS) and up.
#
#   ensure_packages SET   SET: build (compiler, cmake, make), test (build and
#                         the test suite's tools and libraries), fuzz (clang and
#                         its libFuzzer runtime), clang (the CI's clang, libc++
#                         and GoogleTest sources; Debian only)
#
# For build and test, MeCab (the optional reader of missing readings) too,
# after the rest and never in its way: where its names are unknown, or its
# install fails, the build goes on without it.
#
# Installs what is missing with the first package manager found (apt-get,
# dnf, pacman, zypper, brew, pkg): as root, or with brew as the user. When it
# cannot (not root, no known manager), it prints the exact command, or what
# to install, on standard error and returns 1, so the caller builds nothing.
# NORPELIX_STOP_AFTER_INSTALL=1 ends the script after the install step, for
# the scripts' own test.

# The first package manager on PATH.
package_manager() {
  local m
  for m in apt-get dnf pacman zypper brew pkg; do
    if command -v "$m" >/dev/null 2>&1; then
      echo "$m"
      return
    fi
  done
}

# The package that gives the C++ compiler named by CXX (default c++).
compiler_package() {
  local manager=$1
  case $(basename "${CXX:-c++}") in
    clang*)
      case $manager in
        brew | pkg) echo llvm ;;
        *) echo clang ;;
      esac
      ;;
    *)
      case $manager in
        apt-get) echo g++ ;;
        dnf | zypper) echo gcc-c++ ;;
        pacman) echo gcc ;;
        brew | pkg) ;;  # the system's own c++ (Xcode's command line tools, FreeBSD's base)
      esac
      ;;
  esac
}

# The package names of SET on MANAGER, one line.
package_names() {
  local manager=$1 set=$2
  if [ "$set" = clang ]; then
    echo "clang libc++-dev libc++abi-dev googletest"
    return
  fi
  if [ "$set" = fuzz ]; then
    case $manager in
      apt-get) echo "clang libclang-rt-dev cmake make" ;;
      dnf | zypper | pacman) echo "clang compiler-rt cmake make" ;;
      brew | pkg) echo "llvm cmake" ;;
    esac
    return
  fi
  local names
  names="$(compiler_package "$manager") cmake"
  case $manager in
    brew | pkg) ;;                    # make is part of the system
    *) names="$names make" ;;
  esac
  if [ "$set" = test ]; then
    case $manager in
      apt-get) names="$names pkg-config libgtest-dev libgmock-dev libvterm-dev strace util-linux librsvg2-bin man-db dpkg-dev" ;;
      dnf) names="$names pkgconf-pkg-config gtest-devel gmock-devel libvterm-devel strace util-linux librsvg2-tools man-db" ;;
      pacman) names="$names pkgconf gtest libvterm strace util-linux librsvg man-db" ;;
      zypper) names="$names pkg-config gtest gmock libvterm-devel strace util-linux rsvg-convert man" ;;
      brew) names="$names pkg-config googletest libvterm librsvg" ;;
      pkg) names="$names pkgconf googletest libvterm librsvg2-rust" ;;
    esac
  fi
  # shellcheck disable=SC2086 # unquoted: single blanks between the names
  echo $names
}

# MeCab and its UTF-8 IPA dictionary on MANAGER, one line; nothing where
# the names are not known.
mecab_package_names() {
  case $1 in
    apt-get) echo "libmecab-dev mecab-ipadic-utf8" ;;
    dnf) echo "mecab-devel mecab-ipadic" ;;
    brew) echo "mecab mecab-ipadic" ;;
  esac
}

# Installs MeCab when it is missing and MANAGER knows it; says so and goes
# on when it cannot.
ensure_mecab() {
  local manager=$1 names command
  names=$(mecab_package_names "$manager")
  [ -n "$names" ] || return 0
  if [ "$manager" = apt-get ] && command -v dpkg-query >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    names=$(missing_debian_packages $names)
  elif command -v mecab-config >/dev/null 2>&1; then
    names=""
  fi
  [ -n "$names" ] || return 0
  # shellcheck disable=SC2086
  command=$(install_command "$manager" $names)
  if [ "$manager" != brew ] && [ "$(id -u)" != 0 ]; then
    echo "norpelix: without MeCab, lines without a reading are left out; to add it: sudo $command" >&2
    return 0
  fi
  echo "norpelix: installing: $command" >&2
  # shellcheck disable=SC2086
  $command >/dev/null 2>&1 ||
    echo "norpelix: '$command' failed: building without MeCab (lines without a reading are left out)" >&2
}

# What of SET is missing, found by looking for it (no package database
# needed), as words for a message; nothing when all is there.
missing_things() {
  local set=$1 missing=""
  command -v "${CXX:-c++}" >/dev/null 2>&1 || missing="$missing ${CXX:-c++}"
  command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
  command -v make >/dev/null 2>&1 || missing="$missing make"
  if [ "$set" = test ]; then
    if ! command -v pkg-config >/dev/null 2>&1; then
      missing="$missing pkg-config googletest libvterm"
    else
      pkg-config --exists gtest gmock 2>/dev/null || missing="$missing googletest"
      pkg-config --exists vterm 2>/dev/null || missing="$missing libvterm"
    fi
    command -v rsvg-convert >/dev/null 2>&1 || missing="$missing rsvg-convert"
    command -v man >/dev/null 2>&1 || missing="$missing man"
    if [ "$(uname -s 2>/dev/null)" = Linux ]; then
      command -v strace >/dev/null 2>&1 || missing="$missing strace"
      command -v setpriv >/dev/null 2>&1 || missing="$missing setpriv"
    fi
  fi
  if [ "$set" = fuzz ]; then
    # The runtime is there when a fuzz target links.
    local probe
    probe=$(mktemp "${TMPDIR:-/tmp}/norpelix-fuzz-probe.XXXXXX")
    command -v clang++ >/dev/null 2>&1 &&
      echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
      clang++ -fsanitize=fuzzer -x c++ - -o "$probe" >/dev/null 2>&1 || missing="$missing clang-libfuzzer"
    rm -f "$probe"
  fi
  if [ "$set" = clang ]; then
    command -v clang++ >/dev/null 2>&1 || missing="$missing clang++"
    [ -f /usr/src/googletest/CMakeLists.txt ] || missing="$missing googletest-sources"
  fi
  # shellcheck disable=SC2086 # unquoted: single blanks between the words
  echo $missing
}

# On Debian, the packages of NAMES that dpkg does not have installed.
missing_debian_packages() {
  local p missing=""
  # Triggers pending, and half-configured while another dpkg run runs the
  # package's triggers (man-db's, after any install), still count as installed.
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -qE "install ok (installed|triggers-pending|triggers-awaited|half-configured)" || missing="$missing $p"
  done
  # shellcheck disable=SC2086 # unquoted: single blanks between the words
  echo $missing
}

# The command that installs NAMES with MANAGER.
install_command() {
  local manager=$1
  shift
  case $manager in
    apt-get) echo "apt-get install -y --no-install-recommends $*" ;;
    dnf) echo "dnf install -y $*" ;;
    pacman) echo "pacman -S --needed --noconfirm $*" ;;
    zypper) echo "zypper --non-interactive install $*" ;;
    brew) echo "brew install $*" ;;
    pkg) echo "pkg install -y $*" ;;
  esac
}

# The end of the install step: the scripts' own test stops here.
install_step_done() {
  if [ "${NORPELIX_STOP_AFTER_INSTALL:-}" = 1 ]; then
    echo "norpelix: stopping after the install step (NORPELIX_STOP_AFTER_INSTALL=1)" >&2
    exit 0
  fi
}

ensure_packages() {
  local set=$1
  ensure_required_packages "$set" || return 1
  case $set in
    build | test) ensure_mecab "$(package_manager)" ;;
  esac
  install_step_done
}

ensure_required_packages() {
  local set=$1 manager names missing command
  manager=$(package_manager)
  if [ "$manager" = apt-get ] && command -v dpkg-query >/dev/null 2>&1; then
    # shellcheck disable=SC2046
    missing=$(missing_debian_packages $(package_names apt-get "$set"))
    if [ -z "$missing" ]; then
      return 0
    fi
    names=$missing
  else
    missing=$(missing_things "$set")
    if [ -z "$missing" ]; then
      return 0
    fi
    if [ -z "$manager" ]; then
      echo "norpelix: missing: $missing" >&2
      echo "norpelix: no known package manager (apt-get, dnf, pacman, zypper, brew, pkg) was found;" \
        "install these with your system's own, then run this again" >&2
      return 1
    fi
    names=$(package_names "$manager" "$set")
  fi
  # shellcheck disable=SC2086
  command=$(install_command "$manager" $names)
  if [ "$manager" != brew ] && [ "$(id -u)" != 0 ]; then
    echo "norpelix: missing packages; run: sudo $command" >&2
    return 1
  fi
  echo "norpelix: installing: $command" >&2
  if [ "$manager" = apt-get ]; then
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    $command >/dev/null 2>&1 || { apt-get update >/dev/null && $command; } || return 1
  else
    $command || return 1
  fi
  if [ "${NORPELIX_STOP_AFTER_INSTALL:-}" = 1 ]; then return 0; fi
  if [ "$manager" = apt-get ] && command -v dpkg-query >/dev/null 2>&1; then
    # shellcheck disable=SC2046
    missing=$(missing_debian_packages $(package_names apt-get "$set"))
  else
    missing=$(missing_things "$set")
  fi
  if [ -n "$missing" ]; then
    echo "norpelix: still missing after '$command': $missing" >&2
    return 1
  fi
}

# Jobs for the build: the processors this process may run on (its CPU
# affinity, as nproc counts them, not every processor online), fewer when a
# cgroup's CPU quota allows less. NORPELIX_JOBS overrides.
build_jobs() {
  if [ -n "${NORPELIX_JOBS:-}" ]; then
    echo "$NORPELIX_JOBS"
    return
  fi
  local cpus quota
  cpus=$(usable_processors)
  quota=$(cgroup_cpu_limit /sys/fs/cgroup /proc/self/cgroup)
  if [ -n "$quota" ] && [ "$quota" -lt "$cpus" ]; then cpus=$quota; fi
  echo "$cpus"
}

# The processors this process may be scheduled on: nproc (GNU coreutils and
# the BSDs) reads the affinity mask; without it, those online. nproc also
# answers OMP_NUM_THREADS and OMP_THREAD_LIMIT, which are not the build's.
usable_processors() {
  local n=""
  if command -v nproc >/dev/null 2>&1; then
    n=$(env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc 2>/dev/null) || n=""
  fi
  case "$n" in '' | *[!0-9]* | 0) n=$(getconf _NPROCESSORS_ONLN 2>/dev/null) || n="" ;; esac
  case "$n" in '' | *[!0-9]* | 0) n=2 ;; esac
  echo "$n"
}

# The processors the CPU quota of the process's cgroup and of every cgroup
# above it allow, rounded up (a quota of 1.5 processors runs two jobs); empty
# when no quota is set. ROOT is where the cgroup file systems are mounted
# (/sys/fs/cgroup), CGROUP_FILE the process's /proc/PID/cgroup. Reads cgroup
# v2 (cpu.max: "QUOTA PERIOD" or "max PERIOD") and v1 (cpu.cfs_quota_us, -1
# for none, and cpu.cfs_period_us, under the cpu controller's mount).
cgroup_cpu_limit() {
  local root=$1 cgroup_file=$2 best="" line controllers base rel quota period n
  [ -r "$cgroup_file" ] || return 0
  while IFS= read -r line; do
    controllers=${line#*:}
    rel=${controllers#*:}
    rel=${rel#/}
    rel=${rel%/}
    controllers=${controllers%%:*}
    case ",$controllers," in
      ,,) base=$root ;;
      *,cpu,*) base=$root/$controllers
        [ -d "$base" ] || base=$root/cpu ;;
      *) continue ;;
    esac
    # The process's own cgroup, then each one above it up to the mount.
    while :; do
      quota="" period=""
      if [ -z "$controllers" ] && [ -r "$base/$rel/cpu.max" ]; then
        read -r quota period <"$base/$rel/cpu.max" || true
      elif [ -n "$controllers" ] && [ -r "$base/$rel/cpu.cfs_quota_us" ]; then
        read -r quota <"$base/$rel/cpu.cfs_quota_us" || true
        read -r period <"$base/$rel/cpu.cfs_period_us" || true
      fi
      case "$quota$period" in
        '' | *[!0-9]*) ;;
        *) if [ "$quota" -gt 0 ] && [ "$period" -gt 0 ]; then
             n=$(((quota + period - 1) / period))
             if [ -z "$best" ] || [ "$n" -lt "$best" ]; then best=$n; fi
           fi ;;
      esac
      [ -n "$rel" ] || break
      case "$rel" in */*) rel=${rel%/*} ;; *) rel="" ;; esac
    done
  done <"$cgroup_file"
  echo "$best"
}
