#!/usr/bin/env bash
# The Windows program under Wine, on a bare X server (no X window manager: on Windows nothing pulls a window
# back on screen), driven like a person would drive it: in its corner; out when the mouse touches the sliver; a
# file dragged from a Linux program onto a button binds it and is saved; a click on it runs it and sends the
# window back; a description typed into the entry popup; above another program's stay-on-top window within a
# second; gone on "Exit", having written nothing more. It starts with the settings of an earlier build in c:\qs.cfg.
# Usage: wine.sh wine64 quickshelf.exe probe.exe top_window.exe drag_source [screenshot folder]
source "$(dirname "$0")/common.sh"
wine=$1
program=$2
probe=$3
top_window=$4
drag_source=$5
screenshots=${6:-$PWD}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=($xvfb)
read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"

# A prefix of its own, as a new user of the program has: its settings folder starts empty.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
wineserver=$(dirname "$wine")/wineserver
# Set first: a check ended while the prefix is being made leaves no Wine processes behind.
trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
HOME="$work" "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "no Wine prefix: $(cat "$work/wineboot.log")"
"$wineserver" -w
"$wineserver" -p
settings=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)/Quickshelf/qs.cfg

# A user of an earlier build: its settings in c:\qs.cfg, one page "Main" of two records, the second one red and
# named "Red". They are read from there, saved to the new place, and the old file is left as it was.
earlier="$WINEPREFIX/drive_c/qs.cfg"
{
    printf '\0\0\0\0\1\0\0\0\4\0\0\0Main\0\0\0\0\0\2\0\0\0'
    printf '\1\0\0\0\0\0\0\0\0\0\0\0\0\0\17\0\0\200'
    printf '\1\0\0\0\3\0\0\0Red\0\0\0\0\0\0\377\0\0\0'
} >"$earlier"
earlier_sum=$(md5sum <"$earlier")

place() { xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, -; }
at() { [ "$(place)" = "$1" ]; }
expect_place() { wait_for at "$1" || fail "$2: the window is at ($(place)), not ($1)"; }
wait_long() { for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
popup_up() { xdotool search --onlyvisible --name '^QueryForm1$'; }
menu_window() {
    xdotool search --onlyvisible --class '^quickshelf\.exe$' | grep -vx "$window" | grep -vx "$(popup_up)" |
        head -n 1 | grep .
}
# Right-clicks at X Y and clicks the Nth of the menu's COUNT items where the menu really is.
menu() {
    xdotool mousemove "$1" "$2" click 3
    wait_long menu_window || fail "no menu came up"
    local left top width height
    read -r left top width height < <(xwininfo -id "$(menu_window)" |
        sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd ' ')
    xdotool mousemove "$((left + width / 2))" "$((top + height * (2 * $3 - 1) / (2 * $4)))" click 1
}

export QS_PROBE_OUT="$work/probe.out"  # where the program the launcher runs says how it was started
"$wine" "$program" >"$work/quickshelf.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_long xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)

expect_place 1015,759 "at start"
size=$(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x -)
[ "$size" = 320x320 ] || fail "the window is $size, not 320x320"

# Another program's stay-on-top window keeps coming up over the sliver; each time, within a second, the launcher
# is above it again.
sliver_is_red() { import -window root -crop 1x1+1020+764 -depth 8 txt:- | grep -q '#C80000'; }
"$wine" "$top_window" 1000 740 24 28 >/dev/null 2>&1 &
top=$!
pids+=($top)
wait_long sliver_is_red || fail "the other window did not come up over the sliver"
wait_for eval '! sliver_is_red' || fail "the launcher did not come back above the other window"
kill "$top"

xdotool mousemove 1020 764
expect_place 705,449 "after the mouse touched the sliver"

# A program dragged from a Linux program onto the fifth button (slot 4): Wine turns the X drag into the shell's
# drop, with a Z: path. The drag proposes a move; the file stays where it was.
dropped="$work/tools/probe program.exe"
mkdir -p "$work/tools" && cp "$probe" "$dropped"
"$drag_source" 100 100 120 80 "$dropped" move >"$work/drag.out" &
pids+=($!)
wait_long xdotool search --onlyvisible --name '^drag source$' || fail "the drag source did not come up"
sleep 0.3
xdotool mousemove 160 140 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((160 + (705 + 88 - 160) * step / 8)) $((140 + (449 + 172 - 140) * step / 8)); sleep 0.1
done
xdotool mouseup 1
wait_long test -s "$work/drag.out" || fail "the drag source never heard the end of its drag"
[ "$(cat "$work/drag.out")" != move ] || fail "the drop was taken as a move"
wait_long grep -q "probe program" "$settings" || fail "the drop did not reach the settings file"
grep -q Red "$settings" || fail "the settings of the earlier build were not carried over"
[ "$(md5sum <"$earlier")" = "$earlier_sum" ] || fail "c:\\qs.cfg of the earlier build was changed"
windows_path="Z:$(tr / '\\' <<<"$dropped")"
grep -qF "$windows_path" "$settings" || fail "the settings file does not hold the whole path $windows_path"
[ -e "$dropped" ] || fail "the dragged file is gone"

# A click on it runs it through the shell, and the window goes back to its corner.
xdotool mousemove $((705 + 88)) $((449 + 172)) click 1
wait_long test -e "$QS_PROBE_OUT" || fail "a click on the dropped program did not run it"
grep -qaF "probe program.exe" "$QS_PROBE_OUT" || fail "the program ran as: $(tr '\0' ' ' <"$QS_PROBE_OUT")"
expect_place 1015,759 "after the launch"
xdotool mousemove 1020 764
expect_place 705,449 "out after the launch"

# Right-click the first button, "Edit Description...", type, Enter: the caption and the settings file change.
menu $((705 + 88)) $((449 + 92)) 1 6
wait_long popup_up || fail "no entry popup came up"
xdotool type --delay 20 "Typed here"
xdotool key Return
wait_long grep -q "Typed here" "$settings" || fail "the description did not reach the settings file"
wait_long eval '! popup_up' || fail "the entry popup stayed up"
import -window root -crop 330x330+700+444 "$screenshots/wine.png"

# Release, out again, Exit: the program ends and writes nothing more.
xdotool mousemove $((705 + 232 + 32)) $((449 + 16)) click 1
expect_place 1015,759 "after Release"
xdotool mousemove 1020 764
expect_place 705,449 "out again"
saved=$(md5sum <"$settings")
xdotool mousemove $((705 + 8 + 8 + 32)) $((449 + 16)) click 1
wait_long bash -c "! kill -0 $launcher" || fail "Exit did not end the program"
status=0
wait "$launcher" || status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(tail -n 5 "$work/quickshelf.log")"
[ "$(md5sum <"$settings")" = "$saved" ] || fail "the settings file changed at exit"
echo "corner, top place, slide-out, drop from a Linux program, launch, editing, Release and Exit as expected;"
echo "screenshot: $screenshots/wine.png"
