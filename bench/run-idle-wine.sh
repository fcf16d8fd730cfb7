#!/usr/bin/env bash
# What the launcher's one-second tick costs under Wine: how often it wakes, and how many calls to the Wine server
# each wake-up makes (every call is a round trip to another process).
#
#   bench/run-idle-wine.sh [--build DIR] [--seconds N]
#
#   --build DIR   the Windows build folder (default: build-win)
#   --seconds N   how long to watch the launcher idle, after 5 seconds to settle (default 20)
#
# On a virtual X server of its own, without a window manager, the build's Wine prefix gets a Wine server that
# writes down every call it serves (wineserver -d1); the launcher (a copy without debug information, two default
# tabs) starts and is left alone. Its main thread's calls are then split at each wait for a message: the calls
# between two waits are one wake-up. Nothing else may use the prefix meanwhile: its server is stopped first and
# at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-win
seconds=20
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--seconds N]" >&2; exit 2 ;;
    esac
done
if [ ! -f "$build/app/quickshelf.exe" ] || [ ! -f "$build/wineprefix/system.reg" ]; then
    echo "No $build/app/quickshelf.exe or Wine prefix: build the Windows build first." >&2
    exit 2
fi
source bench/wine-display.sh
trace=$folder/server.log
"$wineserver" -p -f -d1 2>"$trace" &
# Wine's services and its desktop stay up, as in a session: the desktop's process is kept by a program that waits
# for input that never comes (as tests/support/win32/wine-server.sh keeps it).
"$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1
mkfifo "$folder/keeper"
setsid "$wine" cmd.exe /c "rundll32.exe user32.dll,GetDesktopWindow & set /p wait=" <>"$folder/keeper" >/dev/null 2>&1 &
"$wine" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1

"$strip" -o "$folder/quickshelf.exe" "$build/app/quickshelf.exe"
mkdir -p "$folder/appdata"
APPDATA=$(winepath -w "$folder/appdata") "$wine" "$folder/quickshelf.exe" >/dev/null 2>&1 &
launcher=$!
sleep 5
from=$(wc -l <"$trace")
sleep "$seconds"
to=$(wc -l <"$trace")
kill -0 "$launcher" 2>/dev/null || { echo "The launcher ended early." >&2; exit 1; }

# The launcher's main thread: the first thread of the process of that Unix process number.
thread=$(sed -n "s/^\([0-9a-f]*\): init_first_thread( unix_pid=$launcher,.*/\1/p" "$trace" | head -n1)
[ -n "$thread" ] || { echo "The launcher's thread is not in the server's trace." >&2; exit 1; }
sed -n "$((from + 1)),${to}p" "$trace" | grep "^$thread: [a-z_]*( " | grep -v ') = ' |
    sed "s/^$thread: \([a-z_]*\)(.*/\1/" >"$folder/calls"
# One line a wake-up: its calls, by name.
awk '$1 == "select" { if (started) print line; started = 1; line = ""; next } started { line = line " " $1 }' \
    "$folder/calls" >"$folder/wakeups"
wakeups=$(wc -l <"$folder/wakeups")
printf "over %d idle seconds: %d wake-ups (%.2f a second)\n" "$seconds" "$wakeups" \
    "$(awk -v n="$wakeups" -v s="$seconds" 'BEGIN { print n / s }')"
[ "$wakeups" -gt 0 ] || exit 0
awk '{ print NF }' "$folder/wakeups" | sort -n >"$folder/counts"
echo "calls to the Wine server per wake-up: median $(sed -n "$(((wakeups + 1) / 2))p" "$folder/counts")," \
    "min $(head -n1 "$folder/counts"), max $(tail -n1 "$folder/counts")"
tr ' ' '\n' <"$folder/wakeups" | grep . | sort | uniq -c | sort -rn |
    awk -v n="$wakeups" '{ printf "  %-24s %6.1f a wake-up\n", $2, $1 / n }'
