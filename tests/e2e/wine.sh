#!/usr/bin/env bash
# The Windows program under Wine, on a bare X server (no X window manager: on Windows nothing pulls a window
# back on screen), driven like a person would drive it: in its corner; out when the mouse touches the sliver; a
# file dragged from a Linux program onto a button binds it and is saved; a click on it runs it and sends the
# window back; a description typed into the entry popup; above another program's stay-on-top window within a
# second; a second start hands over to it and ends; the keyboard alone runs a button and gives the keyboard back
# on Escape; the settings file replaced by another program is shown and
# changed, never overwritten; a screen of another width moves it to the new corner, tucked and out; gone on "Exit",
# having written nothing more. It starts with the settings of an earlier build in c:\qs.cfg.
# Usage: wine.sh wine64 quickshelf.exe probe.exe top_window.exe front.exe drag_source [screenshot folder]
source "$(dirname "$0")/common.sh"
wine=$1
program=$2
probe=$3
top_window=$4
front_check=$5
drag_source=$6
screenshots=${7:-$PWD}

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1368x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=($xvfb)
read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
# The screen can be as wide as 1368 (a notebook's), and starts at 1024 x 768 (a projector's).
xrandr --newmode 1024x768 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
xrandr --addmode screen 1024x768
screen_mode() { xrandr --output screen --mode "$1" || fail "the X server did not take the mode $1"; }
screen_mode 1024x768

# A prefix of its own, as a new user of the program has: its settings folder starts empty.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
wineserver=$(dirname "$wine")/wineserver
# Set first: a check ended while the prefix is being made leaves no Wine processes behind.
trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
HOME="$work" "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "no Wine prefix: $(cat "$work/wineboot.log")"
"$wineserver" -w
# Wine's own faces, which Debian's wineboot leaves out, stand in for Windows's: "MS Sans Serif" has Western letters
# only, and names in other scripts are drawn in a face that has them.
for fonts in "$(dirname "$wine")/../../share/wine/fonts" /usr/share/wine/fonts; do
    [ -e "$fonts/sserife.fon" ] && cp "$fonts"/*.fon "$fonts"/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" && break
done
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
# drop, with a Z: path. Its name is in two scripts the Western code page cannot spell. The drag proposes a move;
# the file stays where it was.
dropped="$work/tools/probe Отчёт 表.exe"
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
wait_long grep -q "probe Отчёт 表" "$settings" || fail "the drop did not reach the settings file"
grep -q Red "$settings" || fail "the settings of the earlier build were not carried over"
[ "$(md5sum <"$earlier")" = "$earlier_sum" ] || fail "c:\\qs.cfg of the earlier build was changed"
windows_path="Z:$(tr / '\\' <<<"$dropped")"
grep -qF "$windows_path" "$settings" || fail "the settings file does not hold the whole path $windows_path"
[ -e "$dropped" ] || fail "the dragged file is gone"

# A click on it runs it through the shell, and the window goes back to its corner.
xdotool mousemove $((705 + 88)) $((449 + 172)) click 1
wait_long test -e "$QS_PROBE_OUT" || fail "a click on the dropped program did not run it"
grep -qaF "probe Отчёт 表.exe" "$QS_PROBE_OUT" || fail "the program ran as: $(tr '\0' ' ' <"$QS_PROBE_OUT")"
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

# Back into the corner; a window of another program takes the keyboard. A second start (a desktop shortcut, the
# menu entry) hands over to the launcher and ends with status 0: the launcher comes out, the only one, and takes
# the keyboard.
xdotool mousemove $((705 + 232 + 32)) $((449 + 16)) click 1
expect_place 1015,759 "after Release"
front() { "$wine" "$front_check" 2>/dev/null | tr -d '\r'; }
front_is() { [[ "$(front)" == $1 ]]; }
"$wine" notepad.exe >/dev/null 2>&1 &
notepad=$!
pids+=($notepad)
wait_long front_is "*Notepad* keyboard" || fail "Notepad did not take the keyboard: $(front)"
started=$(date +%s%N)
status=0
timeout 60 "$wine" "$program" >"$work/second.log" 2>&1 || status=$?
second_took=$((($(date +%s%N) - started) / 1000000))
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work/second.log")"
expect_place 705,449 "after a second start"
[ "$(xdotool search --onlyvisible --name '^Quickshelf$' | wc -l)" -eq 1 ] || fail "a second launcher window came up"
wait_for front_is "Quickshelf 705,449 keyboard" || fail "the launcher did not take the keyboard: $(front)"

# The keyboard alone: from the first button down to the fifth, Enter runs it and the window goes back; summoned
# again, "Release" by the keys, and then Escape, send it back. Each gives the keyboard back to Notepad (the
# program run shows no window).
rm -f "$QS_PROBE_OUT"
xdotool key Down Down Return
wait_long test -e "$QS_PROBE_OUT" || fail "Down, Down and Enter did not run the fifth button"
expect_place 1015,759 "after Enter on a button"
wait_long front_is "*Notepad* keyboard" || fail "the launcher in its corner kept the keyboard after Enter: $(front)"
"$wine" "$program" >>"$work/second.log" 2>&1 || fail "the third start failed: $(cat "$work/second.log")"
wait_for front_is "Quickshelf 705,449 keyboard" || fail "summoned again, the launcher did not take the keyboard: $(front)"
xdotool key Up Up Right Return  # from the first button to the tab row, "Exit", "Release"
expect_place 1015,759 "after Enter on \"Release\""
wait_long front_is "*Notepad* keyboard" || fail "\"Release\" did not give the keyboard back to Notepad: $(front)"
"$wine" "$program" >>"$work/second.log" 2>&1 || fail "the fourth start failed: $(cat "$work/second.log")"
wait_for front_is "Quickshelf 705,449 keyboard" || fail "summoned again, the launcher did not take the keyboard: $(front)"
xdotool key Escape
expect_place 1015,759 "after Escape"
wait_long front_is "*Notepad* keyboard" || fail "Escape did not give the keyboard back to Notepad: $(front)"
kill "$notepad"
xdotool mousemove 1020 764
expect_place 705,449 "out again after Escape"

# Another program (a sync tool) replaces the settings file by a new one renamed over it, written by the Linux
# build's rules with three other tabs. The launcher shows them within a second, the first one current as the tab
# it showed is gone; the next change is made on the new file, not on the state the launcher had.
int32() { printf "$(printf '\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
counted() { int32 ${#1}; printf '%s\0' "$1"; }
pages() {  # a page for each name, its first slot described "NAME 1"
    int32 0; int32 $#
    for name; do counted "$name"; int32 0; int32 1; int32 1; counted "$name 1"; counted ""; int32 $((0x8000000F)); done
}
shot() { import -window root -crop 320x320+705+449 rgb:- | md5sum; }
before=$(shot)
pages Work Games Music >"$settings.synced"
started=$(date +%s%N)
mv "$settings.synced" "$settings"
until [ "$(shot)" != "$before" ]; do
    [ $(($(date +%s%N) - started)) -lt 5000000000 ] || fail "the launcher did not show the replaced settings file"
done
shown_took=$((($(date +%s%N) - started) / 1000000))
import -window root -crop 330x330+700+444 "$screenshots/wine-replaced.png"
# Screenshots take a while: a second and a half for the second asked.
[ "$shown_took" -le 1500 ] || fail "the replaced settings file showed only after $shown_took ms"
menu $((705 + 88)) $((449 + 92)) 1 6
wait_long popup_up || fail "no entry popup came up on the new tab"
xdotool type --delay 20 "After the sync"
xdotool key Return
wait_long grep -q "After the sync" "$settings" || fail "the description did not reach the replaced settings file"
for kept in Games "Games 1" Music "Music 1"; do
    grep -qaF "$kept" "$settings" || fail "the change lost \"$kept\" of the replaced settings file"
done
! grep -qaF "probe Отчёт" "$settings" || fail "the launcher wrote its old state over the replaced settings file"

# The screen's width alone changes (a notebook of 1368 x 768 on a projector of 1024 x 768, and back): the
# window goes to the new corner, out and tucked.
screen_mode 1368x768
expect_place 1049,449 "out, on a wider screen"
screen_mode 1024x768
expect_place 705,449 "out, on a narrower screen"
xdotool mousemove $((705 + 232 + 32)) $((449 + 16)) click 1
expect_place 1015,759 "after Release"
screen_mode 1368x768
expect_place 1359,759 "tucked, on a wider screen"
xdotool mousemove 1364 764
expect_place 1049,449 "out from the wider screen's corner"
xdotool mousemove $((1049 + 232 + 32)) $((449 + 16)) click 1
expect_place 1359,759 "after Release on the wider screen"
screen_mode 1024x768
expect_place 1015,759 "tucked, on a narrower screen"

# Out again, Exit: the program ends and writes nothing more.
xdotool mousemove 1020 764
expect_place 705,449 "out again"
saved=$(md5sum <"$settings")
xdotool mousemove $((705 + 8 + 8 + 32)) $((449 + 16)) click 1
wait_long bash -c "! kill -0 $launcher" || fail "Exit did not end the program"
status=0
wait "$launcher" || status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(tail -n 5 "$work/quickshelf.log")"
[ "$(md5sum <"$settings")" = "$saved" ] || fail "the settings file changed at exit"
echo "corner, top place, slide-out, drop from a Linux program, launch, editing, Release, a second start (it took"
echo "$second_took ms), the settings file replaced (shown after $shown_took ms), screens of another width and Exit"
echo "as expected; screenshots: $screenshots/wine.png, $screenshots/wine-replaced.png"
