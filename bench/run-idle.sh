#!/usr/bin/env bash
# What the launcher costs while nobody touches it: its one-second tick, measured from outside.
#
#   bench/run-idle.sh [--build DIR] [--seconds N] [--wm]
#
#   --build DIR   the build folder configured with -DQUICKSHELF_BENCH=ON (default: build)
#   --seconds N   how long to watch (default 60)
#   --wm          with openbox managing the windows, as on a desktop (default: no window manager)
#
# On a virtual X server of its own, the launcher starts with its two default tabs and is left alone; then, the
# same way, the least program that does what its tick does: a bare Qt window that raises itself once a second
# (`startup_bare --tick`). Over N seconds the kernel's scheduler statistics of each of their threads (/proc/PID/task/*/schedstat: time on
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
wake=$build/bench/wake_bench
for built in "$program" "$bare" "$wake"; do
    [ -x "$built" ] || { echo "No $built: configure with -DQUICKSHELF_BENCH=ON and build first." >&2; exit 2; }
done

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

# Watches one program, alone on the display, idle for the given seconds: its resident size, CPU time per second
# and wake-ups per second. Two stay-on-top windows raising themselves in turn would each find the other above it.
watch_idle() {  # name, then the command
    local name=$1
    shift
    "$@" >"$folder/watched.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    sleep 3  # past the start, its window up
    local cpu0 runs0 cpu1 runs1
    read -r cpu0 runs0 < <(schedstat $pid)
    sleep "$seconds"
    read -r cpu1 runs1 < <(schedstat $pid)
    awk -v name="$name" -v threads="$(ls /proc/$pid/task | wc -l)" -v rss="$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)" \
        -v cpu=$((cpu1 - cpu0)) -v runs=$((runs1 - runs0)) -v s="$seconds" 'BEGIN {
        printf "%-28s %5.1f MiB, %d threads: %7.1f us CPU per second (%.4f %% of one core), %5.2f runs per second\n",
            name, rss / 1024, threads, cpu / 1e3 / s, cpu / 1e7 / s, runs / s
    }'
    kill $pid
    wait $pid 2>/dev/null || true
}
echo "each idle for $seconds s, alone on the display:"
watch_idle launcher "$program" | tee "$folder/report"
watch_idle "bare window raising itself" env QT_QPA_PLATFORM=xcb "$bare" --tick
# What waking up once a second costs by itself, for a process of the launcher's size and for a small one.
rss=$(awk '/^launcher / { print int($2 + 0.5) }' "$folder/report")
watch_idle "process that only wakes, 1 MiB" "$wake" 1
watch_idle "process that only wakes, ${rss} MiB" "$wake" "$rss"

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
