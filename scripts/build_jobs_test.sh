#!/usr/bin/env bash
# The build's job count (build_jobs in scripts/packages.sh): the processors the
# process may run on, held to a cgroup's CPU quota; read from stand-in cgroup
# trees, and from the real affinity mask where taskset can narrow it. The
# caller's NORPELIX_JOBS (NORPELIX_JOBS=4 bash scripts/test.sh) is unset here,
# for this script and what it runs: the counts are checked without it.
#   bash scripts/build_jobs_test.sh
set -euo pipefail
unset NORPELIX_JOBS
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/scripts/packages.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/norpelix-jobs.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
  local name=$1 got=$2 want=$3
  if [ "$got" = "$want" ]; then
    echo "ok $name"
  else
    echo "FAIL $name: '$got', not '$want'" >&2
    failures=$((failures + 1))
  fi
}

# A cgroup tree: FILE under DIR (made as needed) holding TEXT.
put() { mkdir -p "$work/$1" && echo "$3" >"$work/$1/$2"; }

put v2/a cpu.max "150000 100000"
put v2/a/b cpu.max "max 100000"
echo "0::/a/b" >"$work/v2.cgroup"
expect "v2: a quota above the process's cgroup, rounded up" \
  "$(cgroup_cpu_limit "$work/v2" "$work/v2.cgroup")" 2

put v2n/a cpu.max "400000 100000"
put v2n/a/b cpu.max "100000 100000"
echo "0::/a/b/" >"$work/v2n.cgroup"
expect "v2: the smallest quota on the way up" "$(cgroup_cpu_limit "$work/v2n" "$work/v2n.cgroup")" 1

put v1/cpu,cpuacct/x cpu.cfs_quota_us 300000
put v1/cpu,cpuacct/x cpu.cfs_period_us 100000
put v1/cpu,cpuacct/x/y cpu.cfs_quota_us -1
put v1/cpu,cpuacct/x/y cpu.cfs_period_us 100000
put v1/memory/m memory.limit_in_bytes 1000
printf '4:memory:/m\n2:cpu,cpuacct:/x/y\n' >"$work/v1.cgroup"
expect "v1: the cpu controller's quota, -1 for none" "$(cgroup_cpu_limit "$work/v1" "$work/v1.cgroup")" 3

put none cpu.max "max 100000"
echo "0::/" >"$work/none.cgroup"
expect "no quota set" "$(cgroup_cpu_limit "$work/none" "$work/none.cgroup")" ""
expect "no cgroup file" "$(cgroup_cpu_limit "$work/none" "$work/absent")" ""

expect "NORPELIX_JOBS overrides" "$(NORPELIX_JOBS=7 build_jobs)" 7
expect "OpenMP's thread count is not the build's" \
  "$(OMP_NUM_THREADS=1 OMP_THREAD_LIMIT=1 build_jobs)" "$(build_jobs)"
if command -v taskset >/dev/null 2>&1 && taskset -c 0 true 2>/dev/null; then
  expect "one processor in the affinity mask, one job" \
    "$(taskset -c 0 bash -c ". '$source_dir/scripts/packages.sh'; build_jobs")" 1
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures of the job counts were wrong" >&2
  exit 1
fi
