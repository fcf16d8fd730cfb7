#!/usr/bin/env bash
# The start-up benchmark: the launcher against a bare Qt window, run in turn on a virtual X server of its own.
#
#   bench/run-startup.sh [--build DIR] [--runs N] [--wm] [--text] [--tabs "N..."]
#
#   --build DIR  the build folder configured with -DQUICKSHELF_BENCH=ON (default: build)
#   --runs N     runs of each side (default 30)
#   --wm         with openbox managing the windows, as on a desktop (default: no window manager)
#   --text       the bare window also shows the launcher's texts in its face, so that it loads the same fonts
#   --tabs "N..." the launcher alone, once for each tab count of the list, and a table of how its start-up grows
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
runs=30
wm=false
bare_args=()
counts=""
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --wm) wm=true; shift ;;
    --text) bare_args+=(--text); shift ;;
    --tabs) counts=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--wm] [--text] [--tabs \"N...\"]" >&2; exit 2 ;;
    esac
done
driver=$build/bench/startup_driver
if [ ! -x "$driver" ]; then
    echo "No $driver: configure with -DQUICKSHELF_BENCH=ON and build first." >&2
    exit 2
fi

source bench/virtual-display.sh

if [ -z "$counts" ]; then
    "$driver" --runs "$runs" "$build/bench/startup_launcher" "$build/bench/startup_bare" "${bare_args[@]}"
    exit
fi

# How start-up grows with the tabs: the medians of each count, then per tab.
table=$folder/table
for count in $counts; do
    echo "== $count tabs"
    "$driver" --runs "$runs" --warmup 1 --tabs "$count" "$build/bench/startup_launcher" | tee "$folder/run"
    awk -v n="$count" '/^launch to first frame  / { ms = $5 } /^peak memory/ { mib = $5 } /^CPU time/ { cpu = $6 }
        END { print n, ms, mib, cpu }' "$folder/run" >>"$table"
done
echo
echo "tabs      first frame (ms)   peak memory (MiB)   CPU (ms)   past the first count: ms per 1,000 tabs, KiB per tab"
awk 'NR == 1 { n0 = $1; ms0 = $2; mib0 = $3 }
     { extra = $1 - n0
       printf "%-9d %16.1f %19.1f %10.1f", $1, $2, $3, $4
       if (extra > 0) printf "   %8.2f %8.2f", ($2 - ms0) / extra * 1000, ($3 - mib0) * 1024 / extra
       printf "\n" }' "$table"
