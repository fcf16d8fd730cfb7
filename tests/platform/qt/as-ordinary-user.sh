#!/usr/bin/env bash
# Runs one test of a test program as an ordinary user (nobody) when started as root, who may write any file.
# Usage: as-ordinary-user.sh PROGRAM GTEST_FILTER
set -euo pipefail
program=$1
filter=$2
if [ "$(id -u)" -ne 0 ]; then
    exec "$program" --gtest_filter="$filter"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
chmod 755 "$work"
copy="$work/$(basename "$program")"
# A clean environment: the build's sanitizer report folder is root's; leaks are looked for in the root run.
status=0
out=$(cd "$work" && runuser -u nobody -- env -i PATH=/usr/bin:/bin HOME=/tmp TMPDIR=/tmp \
    ASAN_OPTIONS=detect_leaks=0 "$copy" --gtest_filter="$filter" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 0 ] || exit "$status"
grep -q '^\[  PASSED  \] 1 test' <<<"$out" || { echo "FAIL: the test did not run as an ordinary user" >&2; exit 1; }
