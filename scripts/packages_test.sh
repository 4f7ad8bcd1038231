#!/usr/bin/env bash
# The install step of scripts/test.sh, scripts/start.sh and fuzz/run.sh on systems other
# than Debian: with apt-get and dpkg-query out of PATH and a stand-in package
# manager in it, the stand-in is called with that system's package names;
# without a package manager, or without root, the script says what to install
# and exits non-zero. Nothing is built: PATH holds no compiler and no cmake,
# and NORPELIX_STOP_AFTER_INSTALL ends the script after its install step.
#   bash scripts/packages_test.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/norpelix-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# A PATH of the few tools the install step uses, the stand-in MANAGER (none
# when empty) and an `id` that answers UID; the stand-in logs its arguments.
make_path() {
  local manager=$1 uid=$2 bin tool
  bin=$(mktemp -d "$work/bin.XXXXXX")
  for tool in dirname basename uname; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  printf '#!/bin/sh\necho %s\n' "$uid" >"$bin/id"
  if [ -n "$manager" ]; then
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$manager" "$work/calls" >"$bin/$manager"
  fi
  chmod +x "$bin"/*
  echo "$bin"
}

# Runs SCRIPT with the stand-in MANAGER as user UID; checks its status, the
# stand-in's calls and what it says on standard error.
check() {
  local name=$1 script=$2 manager=$3 uid=$4 want_status=$5 want_calls=$6 want_said=$7 bin status
  bin=$(make_path "$manager" "$uid")
  rm -f "$work/calls"
  touch "$work/calls"
  status=0
  env -i PATH="$bin" HOME="$work" NORPELIX_STOP_AFTER_INSTALL=1 NORPELIX_BUILD_DIR="$work/build" \
    /bin/bash "$source_dir/$script" >"$work/out" 2>"$work/err" || status=$?
  local problems=""
  [ "$status" = "$want_status" ] || problems="$problems status $status, not $want_status;"
  [ "$(cat "$work/calls")" = "$want_calls" ] || problems="$problems calls '$(cat "$work/calls")', not '$want_calls';"
  grep -qF -- "$want_said" "$work/err" || problems="$problems it did not say '$want_said';"
  [ ! -e "$work/build" ] || problems="$problems it built;"
  if [ -n "$problems" ]; then
    echo "FAIL $name:$problems" >&2
    sed 's/^/  stderr: /' "$work/err" >&2
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

# MeCab (optional) after the rest, in a second call, where its names are known.
check "brew" scripts/test.sh brew 501 0 \
  "brew install cmake pkg-config googletest libvterm librsvg
brew install mecab mecab-ipadic" "brew install"
check "dnf" scripts/test.sh dnf 0 0 \
  "dnf install -y gcc-c++ cmake make pkgconf-pkg-config gtest-devel gmock-devel libvterm-devel strace util-linux librsvg2-tools man-db
dnf install -y mecab-devel mecab-ipadic" \
  "dnf install"
check "pacman" scripts/test.sh pacman 0 0 \
  "pacman -S --needed --noconfirm gcc cmake make pkgconf gtest libvterm strace util-linux librsvg man-db" \
  "pacman -S"
check "zypper" scripts/test.sh zypper 0 0 \
  "zypper --non-interactive install gcc-c++ cmake make pkg-config gtest gmock libvterm-devel strace util-linux rsvg-convert man" \
  "zypper"
check "pkg" scripts/test.sh pkg 0 0 \
  "pkg install -y cmake pkgconf googletest libvterm librsvg2-rust" "pkg install"
check "dnf without root" scripts/test.sh dnf 1000 1 "" \
  "run: sudo dnf install -y gcc-c++ cmake make"
check "no package manager" scripts/test.sh "" 0 1 "" "missing: c++ cmake make pkg-config googletest libvterm rsvg-convert man"
check "start.sh with pacman" scripts/start.sh pacman 0 0 "pacman -S --needed --noconfirm gcc cmake make" "pacman -S"
check "start.sh with no package manager" scripts/start.sh "" 0 1 "" "missing: c++ cmake make"
check "start.sh with brew" scripts/start.sh brew 501 0 "brew install cmake
brew install mecab mecab-ipadic" "brew install mecab"
check "fuzz/run.sh with dnf" fuzz/run.sh dnf 0 0 "dnf install -y clang compiler-rt cmake make" "dnf install"

if [ "$failures" -gt 0 ]; then
  echo "$failures of the install steps failed" >&2
  exit 1
fi
