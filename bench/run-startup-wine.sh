#!/usr/bin/env bash
# The Windows start-up benchmark under Wine: the launcher against a bare Win32 window, run in turn by
# startup_driver.exe on a virtual X server of its own, without a window manager. The build's Wine prefix serves,
# with a persistent Wine server and the Wine desktop kept up, as on a desktop where the system is already running.
# The programs run as the package ships them: copies without debug information.
# Nothing else may use that prefix meanwhile (its tests, say): its Wine server is stopped first and at the end.
#
#   bench/run-startup-wine.sh [--build DIR] [--runs N] [--warmup N] [--tabs N] [--themed | --launcher-only]
#
#   --build DIR  the Windows build folder configured with -DQUICKSHELF_BENCH=ON (default: build-win)
#   --runs N     runs of each side (default 12), after --warmup N runs each not counted (default 1)
#   --tabs N     pages of the launcher's settings file (default 3)
#   --themed     against the bare window's themed build: the launcher's manifest and the hint in the system's
#                text box, as the launcher has them
#
# On Windows, run the driver itself: startup_driver.exe [--runs N] startup_launcher.exe startup_bare.exe
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-win
driver_args=()
only=false
bare=startup_bare
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs | --warmup | --tabs) driver_args+=("$1" "$2"); shift 2 ;;
    --launcher-only) only=true; shift ;;
    --themed) bare=startup_bare_themed; shift ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--warmup N] [--tabs N] [--themed | --launcher-only]" >&2; exit 2 ;;
    esac
done
programs=$build/bench/win32
if [ ! -f "$programs/startup_driver.exe" ] || [ ! -f "$build/wineprefix/system.reg" ]; then
    echo "No $programs/startup_driver.exe or Wine prefix: configure the Windows build with -DQUICKSHELF_BENCH=ON" \
        "and build it first." >&2
    exit 2
fi
source bench/wine-display.sh
tests/support/win32/wine-server.sh start "$wineserver" "$wine"
echo "Wine $("$wine" --version), server persistent, desktop up"

for program in startup_launcher "$bare" startup_driver; do
    "$strip" -o "$folder/$program.exe" "$programs/$program.exe"
done
sides=("$(winepath -w "$folder/startup_launcher.exe")")
$only || sides+=("$(winepath -w "$folder/$bare.exe")")
"$wine" "$folder/startup_driver.exe" "${driver_args[@]}" "${sides[@]}"
