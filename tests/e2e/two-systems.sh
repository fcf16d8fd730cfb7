#!/usr/bin/env bash
# One settings file, two systems: the same commands give the same bytes in the Linux program and in the Windows
# program (under Wine), and each goes on from a file the other wrote as from its own.
# Usage: two-systems.sh wine64 quickshelf.exe quickshelf
source "$(dirname "$0")/common.sh"
wine=$1
windows_program=$2
linux_program=$3

# One bare X server for both, one program at a time: both windows keep their places without a window manager.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=($xvfb)
read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
wineserver=$(dirname "$wine")/wineserver
# Set first: a check ended while the prefix is being made leaves no Wine processes behind.
trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
HOME="$work" "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "no Wine prefix: $(cat "$work/wineboot.log")"
"$wineserver" -w
"$wineserver" -p
windows_file=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)/Quickshelf/qs.cfg
export XDG_CONFIG_HOME="$work/config"
linux_file=$XDG_CONFIG_HOME/quickshelf/qs.cfg

wait_long() { for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
place() { xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, -; }
at() { [ "$(place)" = "$1" ]; }
popup_up() { xdotool search --onlyvisible --name '^QueryForm1$'; }
menu_window() {
    xdotool search --onlyvisible --class "$class" | grep -vx "$window" | grep -vx "$(popup_up)" | head -n 1 | grep .
}

# Starts SYSTEM's program (linux or windows) with FILE as its settings file, or none, and slides it out.
start() {
    system=$1
    if [ "$system" = linux ]; then
        settings=$linux_file class='^quickshelf$'
    else
        settings=$windows_file class='^quickshelf\.exe$'
    fi
    rm -f "$settings"
    if [ -n "${2:-}" ]; then mkdir -p "$(dirname "$settings")" && cp "$2" "$settings"; fi
    if [ "$system" = linux ]; then
        "$linux_program" >"$work/$system.log" 2>&1 &
    else
        "$wine" "$windows_program" >"$work/$system.log" 2>&1 &
    fi
    launcher=$!
    pids+=($launcher)
    wait_long xdotool search --onlyvisible --name '^Quickshelf$' ||
        fail "no $system launcher window: $(cat "$work/$system.log")"
    window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
    wait_long at 1015,759 || fail "the $system launcher is at ($(place)), not in its corner"
    xdotool mousemove 1020 764
    wait_long at 705,449 || fail "the $system launcher did not come out"
}

# Right-click at the client point X Y, "Edit Description...", type TEXT, Enter; waits for the save.
describe() {
    xdotool mousemove $((705 + $1)) $((449 + $2)) click 3
    wait_long menu_window || fail "no menu came up in the $system program"
    local left top width height
    read -r left top width height < <(xwininfo -id "$(menu_window)" |
        sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd ' ')
    xdotool mousemove "$((left + width / 2))" "$((top + height / 12))" click 1
    wait_long popup_up || fail "no entry popup came up in the $system program"
    xdotool type --delay 20 "$3"
    xdotool key Return
    wait_long grep -q "$3" "$settings" || fail "the $system program did not save \"$3\""
    wait_long eval '! popup_up' || fail "the entry popup of the $system program stayed up"
}

# Exit; keeps the settings file as NAME.
finish() {
    xdotool mousemove $((705 + 48)) $((449 + 16)) click 1
    wait_long bash -c "! kill -0 $launcher" || fail "Exit did not end the $system program"
    cp "$settings" "$work/$1"
}

start windows && describe 88 92 "Shared name" && finish windows-1
start linux && describe 88 92 "Shared name" && finish linux-1
cmp "$work/windows-1" "$work/linux-1" || fail "the same command gave different files on the two systems"

start linux "$work/windows-1" && describe 232 92 "Second" && finish linux-2
start windows "$work/linux-1" && describe 232 92 "Second" && finish windows-2
cmp "$work/linux-2" "$work/windows-2" || fail "the two systems went on differently from each other's file"
! cmp -s "$work/linux-1" "$work/linux-2" || fail "the second command changed nothing"
echo "the same commands gave the same $(stat -c %s "$work/linux-2") bytes on Linux and Windows, from either's file"
