#!/usr/bin/env bash
# The launcher on a real X server with a window manager, driven like a person would drive it: in its corner and
# off the taskbar; out when the mouse touches the sliver; back on "Release"; above a window opened over it within
# a second; a program dragged from another program onto a button and started by a click on it; a description
# typed into the entry popup; gone on "Exit", having written nothing more.
# Usage: launcher.sh quickshelf quickshelf_top_window quickshelf_drag_source quickshelf_probe [screenshot folder]
source "$(dirname "$0")/x11-session.sh"
program=$1
top_window=$2
drag_source=$3
probe=$4
screenshots=${5:-$PWD}

# A settings file made elsewhere: one page "Main" of two records, the second one red and named "Red".
mkdir -p "$XDG_CONFIG_HOME/quickshelf"
{
    printf '\0\0\0\0\1\0\0\0\4\0\0\0Main\0\0\0\0\0\2\0\0\0'
    printf '\1\0\0\0\0\0\0\0\0\0\0\0\0\0\17\0\0\200'
    printf '\1\0\0\0\3\0\0\0Red\0\0\0\0\0\0\377\0\0\0'
} >"$XDG_CONFIG_HOME/quickshelf/qs.cfg"

export QS_PROBE_OUT="$work/probe.out"  # where a program the launcher starts says how it was started
"$program" >"$work/quickshelf.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
hex=$(printf '0x%x' "$window")

sliver_is_magenta() { import -window root -crop 1x1+1020+764 -depth 8 txt:- | grep -q '#FF00FF'; }

expect_place 1015,759 "at start"
size=$(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x -)
[ "$size" = 320x320 ] || fail "the window is $size, not 320x320"
case "$(xprop -root _NET_CLIENT_LIST)" in *"$hex"*) fail "the launcher is on the taskbar" ;; esac
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "no skip-taskbar state"

# Another stay-on-top window keeps coming up over the sliver; each time, within a second, the launcher is above
# it again.
"$top_window" 1000 740 24 28 &
top=$!
pids+=($top)
wait_for sliver_is_magenta || fail "the other window did not come up over the sliver"
wait_for eval '! sliver_is_magenta' || fail "the launcher did not come back above the other window"
kill "$top"  # it would keep covering the sliver

xdotool mousemove 1020 764
expect_place 705,449 "after the mouse touched the sliver"
xdotool mousemove 705 449 mousemove 800 470
expect_place 705,449 "after more moves"

# A program dragged from another window onto the fifth button (slot 4) binds it, and a click on it starts it.
settings="$XDG_CONFIG_HOME/quickshelf/qs.cfg"
dropped="$work/tools/probe program"
mkdir -p "$work/tools" && cp "$probe" "$dropped"
"$drag_source" 100 100 120 80 "$dropped" &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^drag source$' || fail "the drag source did not come up"
xdotool mousemove 160 140 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((160 + (705 + 60 - 160) * step / 8)) $((140 + (449 + 170 - 140) * step / 8)); sleep 0.1
done
xdotool mouseup 1
wait_for grep -q "probe program" "$settings" || fail "the drop did not reach the settings file"
grep -q "$dropped" "$settings" || fail "the settings file does not hold the whole path"
xdotool mousemove $((705 + 60)) $((449 + 170)) click 1
wait_for test -e "$QS_PROBE_OUT" || fail "a click on the dropped program did not start it"
[ "$(tr -d '\0' <"$QS_PROBE_OUT")" = "$dropped" ] || fail "the program started as: $(tr '\0' ' ' <"$QS_PROBE_OUT")"
expect_place 1015,759 "after the launch"
xdotool mousemove 1020 764
expect_place 705,449 "out after the launch"

# Right-click the first button, "Edit Description...", type, Enter: the caption and the settings file change.
menu $((705 + 60)) $((449 + 90)) 1 6
xdotool type --delay 20 "Typed here"
xdotool key Return
wait_long grep -q "Typed here" "$settings" || fail "the description did not reach the settings file"
import -window root -crop 330x330+700+444 "$screenshots/edited.png"

xdotool mousemove $((705 + 232 + 32)) $((449 + 16)) click 1
expect_place 1015,759 "after Release"

xdotool mousemove 1020 764
expect_place 705,449 "out again"
saved=$(md5sum <"$settings")
xdotool mousemove $((705 + 8 + 8 + 32)) $((449 + 16)) click 1
wait_for bash -c "! kill -0 $launcher" || fail "Exit did not end the program"
status=0
wait "$launcher" || status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(tail -n 5 "$work/quickshelf.log")"
[ "$(md5sum <"$settings")" = "$saved" ] || fail "the settings file changed at exit"
echo "corner, slide-out, drop and launch, editing, Release, top place and Exit as expected; screenshot in $screenshots"

