#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a DESTDIR (the program
# runs from there, its manual page formats without a warning and shows every
# command), the Debian package of `cpack -G DEB` (its contents and its
# dependencies), and, as root on a dpkg system, that `dpkg -i` then `dpkg -r`
# leave the system as it was. What cannot run here is said and passed over.
#   bash scripts/install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
version=${2:?version}

work=$(mktemp -d "${TMPDIR:-/tmp}/norpelix-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() { echo "SKIP: $*"; }

# Runs the program at $1 in an empty directory with no terminal and no input:
# --version says the build's version and leaves no file; the trainer refuses
# to start without a terminal (one line, status 1, no file); the report runs.
check_runs() {
  local program=$1 run out
  run=$(mktemp -d "$work/run.XXXXXX")
  out=$(cd "$run" && "$program" --version </dev/null 2>&1) || fail "$program --version exits with status $?"
  [ "$out" = "norpelix $version" ] || fail "$program --version says '$out', not 'norpelix $version'"
  [ -z "$(ls -A "$run")" ] || fail "$program --version left files: $(ls -A "$run")"
  local status=0
  out=$(cd "$run" && LC_ALL=C "$program" </dev/null 2>&1) || status=$?
  [ "$status" = 1 ] || fail "$program without a terminal exits with status $status, not 1"
  [ "$out" = "norpelix: the trainer needs a terminal: standard input is not one" ] ||
    fail "$program without a terminal says '$out'"
  [ -z "$(ls -A "$run")" ] || fail "$program without a terminal left files: $(ls -A "$run")"
  (cd "$run" && "$program" report </dev/null >/dev/null 2>&1) || fail "$program report exits with status $?"
}

# The manual page at $1: no warning from man, every command and option shown.
check_manual() {
  local page=$1 text warnings
  if ! command -v man >/dev/null; then
    skip "man is not installed: the manual page is not checked"
    return
  fi
  warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed: $warnings"
  [ -z "$warnings" ] || fail "man --warnings reports on $page: $warnings"
  # Plain text (man strips the formatting for a pipe), words broken at a
  # hyphen put together again.
  text=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null | sed -e ':a' -e 'N' -e '$!ba' -e 's/-\n *//g')
  for word in report weak words --csv --svg --color --help --version -m -f \
              norpelix.sei norpelix.spd norpelix.log norpelix.his NO_COLOR LC_CTYPE "EXIT STATUS"; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
  done
  grep -qF "norpelix $version" <<<"$text" || fail "the manual page is not the one of version $version"
}

# cmake --install into a DESTDIR with another prefix.
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /opt/norpelix >/dev/null
# The manual page is compressed where the build had gzip.
manual=share/man/man1/norpelix.1.gz
[ -f "$root/opt/norpelix/$manual" ] || manual=share/man/man1/norpelix.1
for file in bin/norpelix $manual share/doc/norpelix/README.md; do
  [ -f "$root/opt/norpelix/$file" ] || fail "cmake --install did not put $file under the prefix"
done
[ -z "$(find "$root" -path "$root/opt" -prune -o -print | sed 1d)" ] || fail "cmake --install wrote outside the prefix"
check_runs "$root/opt/norpelix/bin/norpelix"
check_manual "$root/opt/norpelix/$manual"
echo "ok: cmake --install into DESTDIR"

# The Debian package.
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  skip "dpkg-deb or dpkg-shlibdeps is missing: no Debian package is made here"
  exit 0
fi
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/package/norpelix_*.deb)
if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no single norpelix_*.deb"; fi
deb=${debs[0]}
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/norpelix ./usr/$manual ./usr/share/doc/norpelix/README.md; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file: $contents"
done
[ "$(dpkg-deb -f "$deb" Package)" = norpelix ] || fail "the package is not named norpelix"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q '^libc6 (>= [0-9.]*)' <<<"$depends" || fail "the package's dependencies do not come from dpkg-shlibdeps: '$depends'"
echo "ok: cpack -G DEB ($(basename "$deb"), Depends: $depends)"

# Installed and removed again with dpkg, on this machine.
if [ "$(id -u)" != 0 ] || ! command -v dpkg >/dev/null; then
  skip "not root on a dpkg system: dpkg -i and dpkg -r are not tried"
  exit 0
fi
# Tests of other checkouts on this machine may install the same package: one
# at a time.
exec 9>"${TMPDIR:-/tmp}/norpelix-dpkg-test.lock"
flock -w 600 9 || fail "another dpkg test held its lock for 10 minutes"
if dpkg-query -W -f='${Status}' norpelix 2>/dev/null | grep -q "installed"; then
  skip "norpelix is installed on this machine: dpkg -i and dpkg -r would change it"
  exit 0
fi
# What the package touches, and the package list, before and after.
state() {
  dpkg-query -W -f='${Package} ${Version} ${Status}\n' | sort
  # shellcheck disable=SC2012 # ls: its long listing is the state compared
  ls -la /usr/bin/norpelix /usr/share/man/man1/norpelix.1* /usr/share/doc/norpelix 2>&1 | sort || true
}
# dpkg waits for no lock of its own: a package manager at work elsewhere is
# waited for a while.
with_dpkg() {
  local attempt
  for ((attempt = 0; attempt < 60; ++attempt)); do
    if "$@" >"$work/dpkg.out" 2>&1; then return 0; fi
    grep -q "lock" "$work/dpkg.out" || { cat "$work/dpkg.out" >&2; return 1; }
    sleep 5
  done
  cat "$work/dpkg.out" >&2
  return 1
}
before=$(state)
# From here on the package goes again whatever happens.
trap 'dpkg -r norpelix >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
with_dpkg dpkg -i "$deb" || fail "dpkg -i failed"
check_runs /usr/bin/norpelix
check_manual /usr/$manual
man -w norpelix >/dev/null 2>&1 || fail "man does not find the installed page"
with_dpkg dpkg -r norpelix || fail "dpkg -r failed"
trap 'rm -rf "$work"' EXIT
after=$(state)
[ "$before" = "$after" ] || fail "dpkg -i then dpkg -r changed the system: $(diff <(echo "$before") <(echo "$after"))"
echo "ok: dpkg -i then dpkg -r leave the system as it was"
