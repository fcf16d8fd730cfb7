#!/usr/bin/env bash
# What a person who cannot see the screen hears, from Orca, the desktop's screen reader, with the keyboard alone.
# First a small GTK window with the launcher's kinds of controls (yardstick.py): the words Orca says there are
# checked, which proves the check hears Orca and tells what such controls sound like. Then the launcher, walked the
# same way from a second start: what Orca says at each step is written to launcher-heard.txt (in the folder given,
# and in the work folder) and printed as a table; a step whose words are given in the launcher's table is checked.
# Usage: dbus-run-session -- orca.sh quickshelf [folder for launcher-heard.txt]
source "$(dirname "$0")/orca-session.sh"
program=$1
keep=${2:-}
here=$(dirname "$0")

said_first() { [[ $(said_joined) == "$1"* ]]; }
trim() { sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$1"; }
said_anything() { [ -n "$(said_joined)" ]; }

# A row's keys: xdotool key names, pressed one by one, or "start" (the launcher's first start) or "summon" (a
# second start, which brings the launcher out with the keyboard on its first button).
press() {
    case "$1" in
    start)
        "$program" >"$work/quickshelf.log" 2>&1 </dev/null &
        pids+=($!)
        wait_long xdotool search --onlyvisible --name '^Quickshelf$' ||
            fail "no launcher window: $(cat "$work/quickshelf.log")"
        window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
        ;;
    summon)
        "$program" >>"$work/second.log" 2>&1 </dev/null || fail "the second start failed: $(cat "$work/second.log")"
        wait_long focused "$window" || fail "the launcher did not take the keyboard on a second start"
        ;;
    *)
        local key
        for key in "$@"; do
            xdotool key "$key"
            # The next key is for the menu: a person waits for it too.
            if [ "$key" = shift+F10 ] || [ "$key" = Menu ]; then wait_for menu_up || true; fi
        done
        ;;
    esac
}
# A menu of the program walked (of the window class $walked) is up.
menu_up() {
    local shown
    for shown in $(xdotool search --onlyvisible --class "$walked"); do
        [[ $(xprop -id "$shown" _NET_WM_WINDOW_TYPE) != *POPUP_MENU* ]] || return 0
    done
    return 1
}

# Walks a table of "keys | words expected" lines (# begins a comment) from the standard input, and writes
# "keys | words heard" lines to FILE: what Orca said from the row's keys until it fell quiet after them. A row
# with words waits for them and ends the check when they are not said (words after a ^ must be the first said
# after the keys); a row without words waits briefly for any.
walk() {
    local record=$1 keys expected row_keys="" row_expected=""
    : >"$record"
    while IFS='|' read -r keys expected; do
        keys=$(trim "$keys")
        [[ -n $keys && $keys != "#"* ]] || continue
        close_row
        row_keys=$keys row_expected=$(trim "$expected")
        mark
        # shellcheck disable=SC2086  # the keys are words
        press $keys
        if [[ $row_expected == ^* ]]; then
            wait_long said_first "${row_expected#^}" || {
                close_row
                fail "after \"$keys\" Orca did not say \"${row_expected#^}\" first; it said \"$(said_joined)\". The walk:
$(cat "$record")"
            }
        elif [ -n "$row_expected" ]; then
            wait_said "$row_expected" || {
                close_row
                fail "after \"$keys\" Orca did not say \"$row_expected\"; it said \"$(said_joined)\". The walk:
$(cat "$record")"
            }
        else
            wait_for_a_while said_anything || true
        fi
    done
    close_row
}
close_row() {
    [ -n "$row_keys" ] || return 0
    wait_quiet || true
    local heard
    heard=$(said_joined)
    printf '%s | %s\n' "$row_keys" "${heard//"$work"/\$work}" >>"$record"  # the same words from run to run
}
# 1.5 s: a row that stays silent costs that much; words said later still land in the row (see close_row).
wait_for_a_while() { for _ in $(seq 15); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }

# ---- the yardstick: what Orca 43 says for GTK's own controls
walked='^yardstick\.py$'
/usr/bin/python3 "$here/yardstick.py" >"$work/yardstick.log" 2>&1 </dev/null &
pids+=($!)
mark
wait_said "Yardstick frame. Exit push button." ||
    fail "Orca did not present the yardstick window; it said \"$(said_joined)\": $(cat "$work/yardstick.log")"
walk "$work/yardstick-heard.txt" <<'EOF'
# keys        | words expected
Tab           | Release push button.
Tab           | Main page tab.
Right         | Documents page tab.
Left          | Main page tab.
Tab           | first push button.
Right         | Empty button 2 push button.
Left          | first push button.
# a button's menu from the keyboard: GTK selects its first item, Orca says nothing until the next
shift+F10 Down | Choose File dot dot dot
Up            | Edit Description dot dot dot
Return        | Edit Description dot dot dot dialog. Description text. first selected.
Escape        | Yardstick frame. Main page tab. first push button.
shift+Tab     | Main page tab.
ctrl+Next     | Documents page tab.
Tab           | second push button.
ctrl+Prior    | Main page tab.
EOF

# ---- the launcher: what Orca says, step by step, the yardstick window holding the keyboard before
settings=$XDG_CONFIG_HOME/quickshelf/qs.cfg
mkdir -p "$(dirname "$settings")"
"$here/settings.py" write "$settings" Main "0=first|$work/first" "2=third|$work/third" Second "0=second|$work/second"
xdotool mousemove 10 10  # the mouse far from the sliver: only the keys bring the launcher out
walked='^quickshelf$'
walk "$work/launcher-heard.txt" <<'EOF'
# keys        | words expected
start         |
summon        | Quickshelf frame. Main page tab. first push button. Opens
Right         | Empty button 2 push button.
Down          | Empty button 4 push button.
Left          | third push button. Opens
Up            | first push button. Opens
# onto the tab row: the chosen tab; another one chosen there
Up            | Main page tab.
Right         | Second page tab.
Left          | Main page tab.
Down          | first push button. Opens
Tab           | Empty button 2 push button.
shift+Tab     | first push button. Opens
# another tab from a button, or from "Exit": the tab, then where the keyboard is
ctrl+Tab      | Second page tab. second push button. Opens
ctrl+Prior    | Main page tab. first push button. Opens
Up            | Main page tab.
Up            | Exit push button.
ctrl+Next     | Second page tab. Exit push button.
Down          | Second page tab.
Down          | second push button. Opens
Right         | Empty button 2 push button.
# sent back from a button that is not the first: nothing more of the launcher, the keyboard in the yardstick
Escape        | ^Yardstick frame.
# summoned with the second tab on display
summon        | Quickshelf frame. Second page tab. second push button. Opens
ctrl+Prior    | Main page tab. first push button. Opens
# the first button's menu, and "Edit Description..." in the entry popup: its text read whole, then the keyboard
# back on the button
shift+F10     |
Down          | Edit Description dot dot dot
Return        | Edit Description dot dot dot dialog. Description text. first.
Escape        | first push button. Opens
# the colour dialog, cancelled: the keyboard back on the button
shift+F10 Down Down Down Return |
Escape        | first push button. Opens
# "Release" by the keys: nothing more of the launcher, the keyboard in the yardstick
Up            | Main page tab.
Up            | Exit push button.
Right         | Release push button.
Return        | ^Yardstick frame.
EOF
[ -z "$keep" ] || cp "$work/launcher-heard.txt" "$keep/launcher-heard.txt"

table() { awk -F' [|] ' '{ printf "  %-14s | %s\n", $1, $2 }' "$1"; }
echo "Orca on the yardstick (checked):"
table "$work/yardstick-heard.txt"
echo "Orca on the launcher (recorded${keep:+ in $keep/launcher-heard.txt}):"
table "$work/launcher-heard.txt"

