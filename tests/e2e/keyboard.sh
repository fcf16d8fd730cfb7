#!/usr/bin/env bash
# A person without a mouse, or who cannot see the screen. A screen reader (AT-SPI) meets every control by its role
# and name, hears a new caption, and presses a button as a click does. The keyboard alone, with another program
# holding it before: a second start brings the launcher out with the keyboard on the first button, which shows a
# focus mark; arrows move, Enter opens; Ctrl+Tab and Ctrl+PageUp change the tab; Shift+F10 opens the button's
# menu at the button and "Edit Description..." asks in an entry popup named by the command; Escape sends the
# launcher back and gives the keyboard back. Moved by the mouse alone, the launcher looks as before.
# Usage: dbus-run-session -- keyboard.sh quickshelf quickshelf_drag_source quickshelf_probe
source "$(dirname "$0")/x11-session.sh"
program=$1
other_program=$2
probe=$3
here=$(dirname "$0")
reader() { /usr/bin/python3 "$here/screen-reader.py" "$@"; }

# The desktop's accessibility bus is there, switched off: no screen reader runs yet. The bus keeps its switch in
# the user's settings, which a check must not change: in memory only.
export GSETTINGS_BACKEND=memory
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/quickshelf/qs.cfg
bin=$work/bin
mkdir -p "$(dirname "$settings")" "$bin"
for name in first third second; do cp "$probe" "$bin/$name"; done
export QS_PROBE_OUT="$work/probe.out"
"$here/settings.py" write "$settings" Main "0=first|$bin/first" "2=third|$bin/third" Second "0=second|$bin/second"

"$program" >"$work/quickshelf.log" 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
X=705 Y=449  # where the window is when out
slot_shot() { import -window root -crop 144x40+$((X + 16))+$((Y + 72)) -depth 8 rgb:- | md5sum; }

# The program started by a button, once; the launcher is back in its corner, and the keyboard with the other
# program (once there is one), since the program started shows no window.
expect_started() {
    wait_long test -e "$QS_PROBE_OUT" || fail "$2: nothing was started"
    local started
    started=$(tr '\0' '\n' <"$QS_PROBE_OUT" | head -n 1)
    [ "$started" = "$bin/$1" ] || fail "$2: $started was started, not $bin/$1"
    rm -f "$QS_PROBE_OUT"*
    expect_place 1015,759 "$2: the launcher after opening a button"
    [ -z "${other:-}" ] || wait_long focused "$other" ||
        fail "$2: the launcher in its corner kept the keyboard (it is with $(xdotool getwindowfocus))"
}

# ---- the screen reader, turned on after the launcher started (as when the launcher starts at login), the mouse
# not touched
sleep 1
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.freedesktop.DBus.Properties.Set \
    org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null || fail "the accessibility bus could not be switched on"
xdotool mousemove 1020 764
expect_place "$X,$Y" "the mouse on the sliver"
wait_long reader tree || fail "the launcher is not on the accessibility bus: $(cat "$work/at-spi.log")"
reader tree | sed -e 's/^ *//' | cut -d'|' -f1,2 | sed 's/ *$//' >"$work/tree"
diff -u <(grep -v '^#' "$here/screen-reader-names.txt") <(grep -vx 'filler |\|application | quickshelf' "$work/tree") >"$work/diff" || fail "the screen reader meets other controls (- expected, + met):
$(cat "$work/diff")"
mouse_look=$(slot_shot)
reader press third
expect_started third "the screen reader's press on \"third\""

# ---- the keyboard: another program has it, and the launcher is started again
"$other_program" 100 100 120 80 "$work/notes.txt" >/dev/null 2>&1 &
pids+=($!)
wait_long xdotool search --onlyvisible --name '^drag source$' || fail "the other program did not come up"
other=$(xdotool search --onlyvisible --name '^drag source$' | head -n 1)
wait_long focused "$other" || fail "the other program did not take the keyboard"
# A second start; the keyboard then is on the first button, named ${2:-first}.
summon() {
    "$program" >>"$work/second.log" 2>&1 || fail "$1: the second start failed: $(tail -n 3 "$work/second.log")"
    expect_place "$X,$Y" "$1: the launcher after a second start"
    wait_long focused "$window" || fail "$1: the launcher did not take the keyboard"
    wait_for bash -c "[ \"\$(/usr/bin/python3 $here/screen-reader.py focused)\" = 'push button | ${2:-first}' ]" ||
        fail "$1: the keyboard is on $(reader focused), not on the first button"
}
summon "the first summon"
sleep 0.3
[ "$(slot_shot)" != "$mouse_look" ] || fail "the first button shows no focus mark while it has the keyboard"
xdotool key Down
wait_for bash -c "[ \"\$(/usr/bin/python3 $here/screen-reader.py focused)\" = 'push button | third' ]" ||
    fail "Down from the first button went to $(reader focused), not to the third"
xdotool key Return
expect_started third "Enter on the third button"

summon "summoned again"
xdotool key ctrl+Tab Return
expect_started second "Ctrl+Tab, then Enter on the first button"
summon "summoned on the second tab" second
xdotool key ctrl+Prior Return
expect_started first "Ctrl+PageUp, then Enter on the first button"

# What a screen reader hears from now on
/usr/bin/python3 "$here/screen-reader.py" listen "$work/heard" &  # not through a function: ended by its own pid
pids+=($!)
wait_long grep -q listening "$work/heard" || fail "no screen reader could listen"
sleep 0.5
heard() { grep -qF "$1" "$work/heard"; }

# The button's menu, from the keyboard, where the button is
summon "summoned to edit"
xdotool key shift+F10
wait_for menu_window || fail "Shift+F10 opened no menu"
read -r left top < <(xwininfo -id "$(menu_window)" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd ' ')
[ "$left" -ge $((X + 16)) ] && [ "$left" -le $((X + 160)) ] && [ "$top" -ge $((Y + 72)) ] &&
    [ "$top" -le $((Y + 112)) ] || fail "the menu of Shift+F10 came at ($left, $top), not at the first button"
xdotool key Down Return
wait_long popup_up || fail "\"Edit Description...\" from the keyboard brought no entry popup"
wait_long focused "$(popup_up)" || fail "the entry popup did not take the keyboard"
tree=$(reader tree)
grep -q "Edit Description\.\.\." <<<"$tree" || fail "the entry popup is not named by its command: $tree"
grep -q "text | Description |" <<<"$tree" || fail "the entry is not named by what it holds: $tree"
xdotool key ctrl+a type "Notes"
xdotool key Return
wait_for bash -c "! xdotool search --onlyvisible --name '^QueryForm1\$'" || fail "Enter did not close the entry popup"
# Read whole, then searched: a search that stops at its match would break the reader's pipe.
saved() { grep -qF "0 Notes | $bin/first" <<<"$("$here/settings.py" dump "$settings")"; }
wait_for saved || fail "the description typed is not in the settings file: $("$here/settings.py" dump "$settings")"
grep -q "push button | Notes |" <<<"$(reader tree)" || fail "the screen reader does not meet the new caption"
wait_for heard "object:property-change:accessible-name | push button | Notes" ||
    fail "the screen reader was not told of the new caption: $(cat "$work/heard")"
heard_from=$(wc -l <"$work/heard")
xdotool key ctrl+Tab
wait_for heard "object:state-changed:selected | page tab | Second" ||
    fail "the screen reader was not told of the tab chosen: $(cat "$work/heard")"
# From a button, the new tab and then the button again, whose name changed with the page
focus_news() { tail -n +$((heard_from + 1)) "$work/heard" | sed -n 's/^object:state-changed:focused | //p' | paste -sd';'; }
focus_news_are() { [ "$(focus_news)" = "$1" ]; }
wait_for focus_news_are "page tab | Second;push button | second" ||
    fail "Ctrl+Tab from a button: the screen reader was told of the keyboard on \"$(focus_news)\", not on the tab, then the button: $(tail -n +$((heard_from + 1)) "$work/heard")"

xdotool key ctrl+Prior
xdotool key Menu
wait_for menu_window || fail "the Menu key opened no menu"
xdotool key Escape
wait_for bash -c "! xdotool search --onlyvisible --class '^quickshelf\$' | grep -vx $window" ||
    fail "Escape did not close the menu"
at "$X,$Y" || fail "closing the menu moved the launcher to ($(place))"

# Each dialog and box of the launcher, cancelled, gives the keyboard back to the control that had it (before, the
# window manager gave it to the other program): the keys that open it, then what a screen reader meets after it.
dialog_up() {
    local focus
    focus=$(xdotool getwindowfocus)
    [ "$focus" != "$window" ] && xdotool search --onlyvisible --class '^quickshelf$' | grep -qx "$focus"
}
while IFS=';' read -r menu_key items what control; do
    xdotool key "$menu_key"
    wait_for menu_window || fail "$what: $menu_key opened no menu"
    # shellcheck disable=SC2086 # one key a word
    xdotool key $items
    wait_long dialog_up || fail "$what: no dialog took the keyboard"
    xdotool key Escape
    wait_long focused "$window" || fail "$what: the keyboard went to $(xdotool getwindowfocus), not back to the launcher"
    wait_for bash -c "[ \"\$(/usr/bin/python3 $here/screen-reader.py focused)\" = '$control' ]" ||
        fail "$what: the keyboard came back to $(reader focused), not to $control"
done <<'DIALOGS'
shift+F10;Down Down Return;"Choose File..." cancelled;push button | Notes
shift+F10;Down Down Down Return;"Choose Button Color..." cancelled;push button | Notes
shift+F10;Down Down Down Down Return;"Choose Font..." cancelled;push button | Notes
DIALOGS
xdotool key Up
wait_for bash -c "/usr/bin/python3 $here/screen-reader.py focused | grep -q '^page tab'" ||
    fail "Up from the first button went to $(reader focused), not to the tab row"
control=$(reader focused)
xdotool key Menu
wait_for menu_window || fail "the Menu key on the tab row opened no menu"
xdotool key Up Return  # the last item, "Remove Tab"
wait_long dialog_up || fail "\"Remove Tab\" asked nothing"
xdotool key Escape
wait_long focused "$window" || fail "\"Remove Tab\" answered No: the keyboard went to $(xdotool getwindowfocus)"
wait_for bash -c "[ \"\$(/usr/bin/python3 $here/screen-reader.py focused)\" = '$control' ]" ||
    fail "\"Remove Tab\" answered No: the keyboard came back to $(reader focused), not to the tab row"
xdotool key Down

# "Release" from the keyboard: back to the corner, the keyboard back with the other program
xdotool key Up Up Right
wait_for bash -c "[ \"\$(/usr/bin/python3 $here/screen-reader.py focused)\" = 'push button | Release' ]" ||
    fail "Up, Up, Right from the first button went to $(reader focused), not to \"Release\""
xdotool key Return
expect_place 1015,759 "after Enter on \"Release\""
wait_long focused "$other" || fail "\"Release\" did not give the keyboard back (it is with $(xdotool getwindowfocus))"

# Escape: back to the corner, the keyboard back with the other program
summon "summoned after Release" Notes
xdotool key Escape
expect_place 1015,759 "after Escape"
wait_long focused "$other" || fail "Escape did not give the keyboard back (it is with $(xdotool getwindowfocus))"

# The mouse alone: out again without the keyboard, no focus mark; the keyboard's summon shows one
# (at another point of the sliver: the toolkit drops a move to the point where it last saw the pointer)
xdotool mousemove 1021 765
expect_place "$X,$Y" "the mouse on the sliver again"
sleep 0.3
mouse_look=$(slot_shot)
summon "summoned after the mouse" Notes
sleep 0.3
[ "$(slot_shot)" != "$mouse_look" ] ||
    fail "moved out by the mouse after the keyboard was used, the first button shows the focus mark already"
echo "the screen reader meets $(grep -vc '^#' "$here/screen-reader-names.txt") controls; the keyboard walk passed"
