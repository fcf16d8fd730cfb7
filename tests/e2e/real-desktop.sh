#!/usr/bin/env bash
# The launcher on a real X server with openbox, met the way a person meets it: a settings file kept as a link
# with other dotfiles, with names made on another system (Latin-1) and leftovers of a killed save; a document
# with the execute bit; the keyboard on the tab row after a click; another program taking the keyboard while
# the entry popup is up; drag sources that propose a move.
# Usage: real-desktop.sh quickshelf quickshelf_drag_source quickshelf_probe
source "$(dirname "$0")/x11-session.sh"
export LC_ALL=C  # lengths in bytes
program=$1
drag_source=$2
probe=$3

# ---- a settings file: page "Müll" in Latin-1 (a Windows-made file) and page "Tools"
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\0\\0"; }
counted() { le32 ${#1}; printf '%s\0' "$1"; }
record() { le32 1; counted "$1"; counted "$2"; printf '\x0f\0\0\x80'; }
page() {  # name, then description and file of the first slots
    counted "$1"; le32 0; le32 10
    shift
    local slots=0
    while [ $# -gt 0 ]; do record "$1" "$2"; shift 2; slots=$((slots + 1)); done
    for _ in $(seq $((10 - slots))); do record "" ""; done
}
files="$work/files"
mkdir -p "$files" "$work/bin" "$work/dotfiles" "$XDG_CONFIG_HOME/quickshelf"
latin1=$'caf\xE9'
printf 'a letter\n' >"$files/$latin1.txt"
printf 'notes, on a disk where every file may be executed\n' >"$files/notes.txt"
chmod 755 "$files/notes.txt"
cp "$probe" "$files/tool"
{
    printf '\0\0\0\0'; le32 2
    page $'M\xFCll' "$latin1" "$files/$latin1.txt" "notes" "$files/notes.txt"
    page "Tools" "tool" "$files/tool"
} >"$work/dotfiles/quickshelf.cfg"
ln -s ../../dotfiles/quickshelf.cfg "$XDG_CONFIG_HOME/quickshelf/qs.cfg"
settings="$work/dotfiles/quickshelf.cfg"
original=$(md5sum <"$settings")
# What a save killed a while ago left, one left a moment ago, and a file of someone else's.
touch -d '2 minutes ago' "$settings.tmp-99999-1" "$settings.tmp-99999-x"
touch "$settings.tmp-99999-2"

# Programs the launcher starts write how they were started; the desktop's opener is one of them.
export QS_PROBE_OUT="$work/probe.out"
cp "$probe" "$work/bin/xdg-open"
started() {  # the arguments of the last started program, blank-separated, without its own path
    wait_long test -e "$QS_PROBE_OUT" || return 1
    tr '\0' '\n' <"$QS_PROBE_OUT" | tail -n +2 | paste -sd ' '
}
PATH="$work/bin:$PATH" env -u QT_QPA_PLATFORM "$program" >"$work/quickshelf.log" 2>&1 &
launcher=$!
pids+=($launcher)
wait_long xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)

[ ! -e "$settings.tmp-99999-1" ] || fail "the leftover of a killed save is still there"
[ -e "$settings.tmp-99999-2" ] && [ -e "$settings.tmp-99999-x" ] || fail "a file that was not an old leftover went"

X=705 Y=449  # where the window is when out
out() { xdotool mousemove 1020 764; expect_place "$X,$Y" "after the mouse touched the sliver"; }
slot() { echo $((X + 88 + 144 * ($1 % 2))) $((Y + 92 + 40 * ($1 / 2))); }

# ---- a document with the execute bit goes to the opener; what is started has the user's environment
out
focused "$window" && fail "the launcher took the keyboard on a mere mouse move"
xdotool mousemove $(slot 1) click 1
[ "$(started)" = "$files/notes.txt" ] || fail "the document was started as: $(started)"
for own in QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON; do
    grep -q "^$own=" "$QS_PROBE_OUT.env" && fail "the opener inherited the launcher's $own"
done
[ "$(paste -sd ' ' "$QS_PROBE_OUT.fds")" = "0 1 2" ] || fail "the opener inherited files: $(paste -sd ' ' "$QS_PROBE_OUT.fds")"
rm -f "$QS_PROBE_OUT"*

# ---- a click gives the launcher the keyboard: Right shows the second tab, whose first button starts the tool
out
xdotool mousemove $((X + 30)) $((Y + 52)) click 1  # the first tab, already selected
wait_long focused "$window" || fail "a click did not give the launcher the keyboard"
xdotool key Right
sleep 0.3
xdotool mousemove $(slot 0) click 1
[ "$(started)" = "" ] && [ "$(head -c -1 "$QS_PROBE_OUT")" = "$files/tool" ] ||
    fail "Right on the tab row did not show the second tab: started $(tr '\0' ' ' <"$QS_PROBE_OUT")"
rm -f "$QS_PROBE_OUT"*
out
xdotool mousemove $((X + 30)) $((Y + 52)) click 1  # back to the first tab

# ---- names in Latin-1 through "Edit Command..." and "Rename Tab.." with Enter: the file stays byte for byte
menu $(slot 0) 5 6  # Edit Command...
xdotool key Return
# Saved: looked at anew each time, as the save may take its time on a busy machine.
saved_after() { [ -n "$(find "$settings" -newer "$1")" ]; }
wait_long saved_after "$settings.tmp-99999-2" || fail "Edit Command did not save"
[ "$(md5sum <"$settings")" = "$original" ] || fail "Edit Command + Enter changed the settings file"
[ -L "$XDG_CONFIG_HOME/quickshelf/qs.cfg" ] || fail "the settings file is no longer a link"
touch -d '1 minute ago' "$settings"
touch -d '30 seconds ago' "$work/half a minute ago"
menu $((X + 250)) $((Y + 50)) 2 3  # Rename Tab..
xdotool key Return
wait_long saved_after "$work/half a minute ago" || fail "Rename Tab did not save"
[ "$(md5sum <"$settings")" = "$original" ] || fail "Rename Tab + Enter changed the settings file"

# ---- another program takes the keyboard while the entry popup is up; a click on the popup gives it back
menu $(slot 2) 1 6  # Edit Description...
read -r px py < <(xwininfo -id "$(popup_up)" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd ' ')
"$drag_source" 100 100 120 80 "$files/notes.txt" >"$work/other.out" &
pids+=($!)
wait_long xdotool search --onlyvisible --name '^drag source$' || fail "the other program did not come up"
other=$(xdotool search --onlyvisible --name '^drag source$' | head -n 1)
wait_long focused "$other" || fail "the other program did not take the keyboard"
xdotool key a b c  # these go to the other program
xdotool mousemove $((px + 40)) $((py + 12)) click 1
wait_long focused "$(popup_up)" || fail "a click on the popup did not give it the keyboard"
xdotool type --delay 20 "Typed after"
xdotool key Return
wait_long grep -q "Typed after" "$settings" || fail "after a click on the popup the keys did not reach it"
grep -q "abc" "$settings" && fail "keys typed into another program reached the popup"
# Once more, and this time the click is on the launcher, which the popup blocks: the popup gets the keys.
menu $(slot 2) 1 6
xdotool mousemove 160 140 click 1  # the other program
wait_long focused "$other" || fail "the other program did not take the keyboard back"
xdotool mousemove $((X + 150)) $((Y + 20)) click 1
wait_long focused "$(popup_up)" || fail "a click on the blocked launcher did not give the popup the keyboard"
xdotool type --delay 20 " again"
xdotool key Return
wait_long grep -q "Typed after again" "$settings" || fail "after a click on the launcher the keys did not reach the popup"

# ---- drags that propose a move: the file stays where it was
# From the drag source (offering $1) onto X Y. Sets `told` to what the source was told; the source keeps running
# (its pid in `source`): a source answered at once, and the launcher may fetch the dropped names after that.
drag() {
    "$drag_source" 100 300 120 80 "$2" "$1" >"$work/drag.out" &
    source=$!
    pids+=($source)
    wait_long xdotool search --onlyvisible --name '^drag source$' || fail "the drag source did not come up"
    sleep 0.3
    xdotool mousemove 160 340 mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((160 + ($3 - 160) * step / 8)) $((340 + ($4 - 340) * step / 8)); sleep 0.1
    done
    xdotool mouseup 1
    wait_long test -s "$work/drag.out" || fail "the drag source never heard the end of its drag"
    told=$(cat "$work/drag.out")
}
kill %?other 2>/dev/null || true
out
cp "$files/notes.txt" "$files/moved.txt"
read -r tx ty < <(slot 3)
drag move "$files/moved.txt" "$tx" "$ty"
[ "$told" = copy ] || fail "a drop proposed as a move was not taken as a copy"
wait_long grep -q "moved.txt" "$settings" || fail "the drop proposed as a move did not bind the button"
[ -e "$files/moved.txt" ] || fail "the dragged file is gone"
kill "$source"
saved=$(md5sum <"$settings")
out
drag move-only "$files/notes.txt" "$tx" "$ty"
[ "$told" = none ] || fail "a drag that offers only a move was taken"
kill "$source"
out
drag copy "$files/notes.txt" $((X + 150)) $((Y + 300))
[ "$told" = none ] || fail "a drop on the hint box was taken"
kill "$source"
[ -e "$files/notes.txt" ] && [ "$(md5sum <"$settings")" = "$saved" ] || fail "a refused drag changed something"

echo "leftovers, opener and environment, keyboard, Latin-1 names, focus back to the popup, moving drags as expected"
