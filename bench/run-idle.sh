#!/usr/bin/env bash
# What the launcher costs while nobody touches it: its one-second tick, measured from outside.
#
#   bench/run-idle.sh [--build DIR] [--seconds N] [--wm]
#
#   --build DIR   the build folder configured with -DQUICKSHELF_BENCH=ON (default: build)
#   --seconds N   how long to watch (default 60)
#   --wm          with openbox managing the windows, as on a desktop (default: no window manager)
#
# On a virtual X server of its own, the launcher starts with its two default tabs and is left alone, beside the
# least program that does the same: a bare Qt window that raises itself once a second (`startup_bare --tick`).
# Over N seconds the kernel's scheduler statistics of each of their threads (/proc/PID/task/*/schedstat: time on
# the CPU and the number of times it ran) give the CPU time per tick and the wake-ups per second. Then, for 10
# seconds, the launcher runs again behind xtrace, which lists every X request it sends and every reply and
# event it gets.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
seconds=60
wm=false
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --wm) wm=true; shift ;;
    *) echo "usage: $0 [--build DIR] [--seconds N] [--wm]" >&2; exit 2 ;;
    esac
done
program=$build/app/quickshelf
bare=$build/bench/startup_bare
[ -x "$program" ] && [ -x "$bare" ] || { echo "No $program or $bare: configure with -DQUICKSHELF_BENCH=ON and build first." >&2; exit 2; }

source bench/virtual-display.sh
export XDG_CONFIG_HOME=$folder/config
mkdir -p "$XDG_CONFIG_HOME"

wait_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Quickshelf$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "The launcher did not show its window." >&2
    exit 1
}

# Nanoseconds on the CPU and times run, summed over the threads of a process.
schedstat() { cat /proc/"$1"/task/*/schedstat | awk '{ cpu += $1; runs += $3 } END { print cpu, runs }'; }

"$program" >"$folder/quickshelf.log" 2>&1 &
launcher=$!
pids+=($launcher)
QT_QPA_PLATFORM=xcb "$bare" --tick >"$folder/bare.log" 2>&1 &
floor=$!
pids+=($floor)
wait_window
sleep 3  # past the start
read -r cpu0 runs0 < <(schedstat $launcher)
read -r floorcpu0 floorruns0 < <(schedstat $floor)
sleep "$seconds"
read -r cpu1 runs1 < <(schedstat $launcher)
read -r floorcpu1 floorruns1 < <(schedstat $floor)
report() {  # name, threads, nanoseconds, times run
    awk -v name="$1" -v threads="$2" -v cpu="$3" -v runs="$4" -v s="$seconds" 'BEGIN {
        printf "%-28s %2d threads: %8.1f us CPU per second (%.4f %% of one core), %5.2f runs per second\n",
            name, threads, cpu / 1e3 / s, cpu / 1e7 / s, runs / s
    }'
}
echo "idle for $seconds s, resident: launcher $(awk '/^VmRSS/ {print $2, $3}' /proc/$launcher/status)," \
    "bare window $(awk '/^VmRSS/ {print $2, $3}' /proc/$floor/status)"
report launcher "$(ls /proc/$launcher/task | wc -l)" $((cpu1 - cpu0)) $((runs1 - runs0))
report "bare window raising itself" "$(ls /proc/$floor/task | wc -l)" $((floorcpu1 - floorcpu0)) $((floorruns1 - floorruns0))
kill $launcher $floor

# What goes over the wire: every request and event of 10 idle seconds, counted behind xtrace.
trace=$folder/xtrace.log
xtrace -n -k -o "$trace" -- "$program" >"$folder/quickshelf-traced.log" 2>&1 &
traced=$!
pids+=($traced)
wait_window
sleep 3
from=$(wc -l <"$trace")
sleep 10
to=$(wc -l <"$trace")
sed -n "$((from + 1)),${to}p" "$trace" >"$folder/idle.log"
echo "over the X connection in 10 idle seconds:"
requests=$(grep -c ':<:' "$folder/idle.log" || true)
answers=$(grep -c ':>:' "$folder/idle.log" || true)
echo "  requests: $requests, replies and events: $answers"
sed -n 's/^[0-9]*:<:[0-9a-f]*: *[0-9]*: [A-Za-z-]*Request([0-9,]*): \([A-Za-z]*\).*/\1/p' "$folder/idle.log" |
    sort | uniq -c | sed 's/^/  request /'
sed -n 's/^[0-9]*:>:[0-9a-f]*:[0-9]*: *\([A-Za-z ]*\).*/\1/p' "$folder/idle.log" | sort | uniq -c | sed 's/^/  in /'
