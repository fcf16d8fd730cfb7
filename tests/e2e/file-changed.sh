#!/usr/bin/env bash
# The settings file replaced under the running launcher by another program (a sync tool, a backup restored, the
# launcher of another display), written under a temporary name and renamed over it: the new tabs show within a
# second, the current tab kept by its name; a change then made in the launcher (a description typed, a file
# dropped, a description typed into an entry popup that was up while the file changed) keeps the other program's
# tabs. A damaged file put there is not taken and not copied aside; the next whole one is.
# Usage: file-changed.sh quickshelf quickshelf_drag_source quickshelf_probe
source "$(dirname "$0")/x11-session.sh"
program=$1
drag_source=$2
probe=$3
settings_py="$(dirname "$0")/settings.py"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/quickshelf/qs.cfg
bin=$work/bin
mkdir -p "$(dirname "$settings")" "$bin" "$work/files"
# A program behind slot 0 of each tab tells which tab shows: a click on slot 0 starts it.
for name in alpha beta beta2 new1 new2 outside; do cp "$probe" "$bin/$name"; done
export QS_PROBE_OUT="$work/probe.out"

# What another program does: the whole file under a temporary name of its own, then renamed over the old one.
replace() {
    "$settings_py" write "$work/incoming" "$@"
    mv "$work/incoming" "$(dirname "$settings")/.qs.cfg.x7Gq2a"
    mv "$(dirname "$settings")/.qs.cfg.x7Gq2a" "$settings"
}
# The file must hold exactly these pages (as settings.py write takes them).
expect_file() {
    "$settings_py" write "$work/expected" "${@:2}"
    diff -u <("$settings_py" dump "$work/expected") <("$settings_py" dump "$settings" 2>&1) >"$work/diff" ||
        fail "$1: the settings file is not as expected (- expected, + found):
$(cat "$work/diff")"
}

"$settings_py" write "$settings" Alpha "0=alpha|$bin/alpha" Beta "0=beta|$bin/beta"
"$program" >"$work/quickshelf.log" 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)

X=705 Y=449  # where the window is when out
out() { xdotool mousemove 1020 764; expect_place "$X,$Y" "after the mouse touched the sliver"; }
slot() { echo $((X + 88 + 144 * ($1 % 2))) $((Y + 92 + 40 * ($1 / 2))); }
tab_row() { import -window root -crop 305x26+$((X + 8))+$((Y + 40)) -depth 8 rgb:- | md5sum; }
now() { date +%s%N; }

# The tab that shows: slot 0 of each tab starts a program named after it. Leaves the launcher out again.
expect_showing() {
    rm -f "$QS_PROBE_OUT"*
    xdotool mousemove $(slot 0) click 1
    wait_long test -e "$QS_PROBE_OUT" || fail "$2: a click on slot 0 started nothing"
    local started
    started=$(tr '\0' '\n' <"$QS_PROBE_OUT" | head -n 1)
    [ "$started" = "$bin/$1" ] || fail "$2: slot 0 started $started, not $bin/$1"
    out
}
# Waits for the tab row to show something else than BEFORE (a picture of it), and keeps how long that took (a
# picture takes about a quarter of a second on a busy machine).
taken_ms=()
expect_taken() {
    local started=$1 before=$2 elapsed
    until [ "$(tab_row)" != "$before" ]; do
        [ $((($(now) - started) / 1000000)) -lt 3000 ] || fail "$3: the tab row did not change in 3 s"
        sleep 0.05
    done
    elapsed=$((($(now) - started) / 1000000))
    [ "$elapsed" -le 1000 ] || fail "$3: the tab row changed only after $elapsed ms"
    taken_ms+=("$elapsed")
}

out
xdotool mousemove $((X + 30)) $((Y + 52)) click 1  # the first tab: the tab row has the keyboard
wait_long focused "$window" || fail "a click did not give the launcher the keyboard"
xdotool key Right
sleep 0.3
expect_showing beta "Right on the tab row"

# ---- replaced: Beta is third now, behind two new tabs, and its button leads elsewhere
before=$(tab_row)
started=$(now)
replace New1 "0=new1|$bin/new1" New2 "0=new2|$bin/new2" Beta "0=beta2|$bin/beta2" Alpha "0=alpha|$bin/alpha"
expect_taken "$started" "$before" "a file with two new tabs"
expect_showing beta2 "after the file was replaced, the current tab by its name"
xdotool mousemove $((X + 30)) $((Y + 52)) click 1
sleep 0.3
expect_showing new1 "the first tab of the new file"
# Opening a button gave the keyboard back: a click on the first tab takes it again.
xdotool mousemove $((X + 30)) $((Y + 52)) click 1
wait_long focused "$window" || fail "a click on the tab row did not give the launcher the keyboard"
xdotool key Right
sleep 0.3
expect_showing new2 "Right from the first tab of the new file"

# A description typed in the launcher: the other program's tabs stay.
menu $(slot 1) 1 6  # Edit Description...
xdotool type --delay 20 "Made here"
xdotool key Return
wait_long grep -q "Made here" "$settings" || fail "the typed description was not saved"
expect_file "a description typed after the file was replaced" \
    New1 "0=new1|$bin/new1" New2 "0=new2|$bin/new2" "1=Made here|" Beta "0=beta2|$bin/beta2" Alpha "0=alpha|$bin/alpha"

# ---- replaced again, New2 now second of three and changed there; then a file dropped onto a button
before=$(tab_row)
started=$(now)
replace Outside "0=outside|$bin/outside" New2 "0=new2|$bin/new2" "2=From outside|$work/files/outside.txt" \
    Beta "0=beta2|$bin/beta2"
expect_taken "$started" "$before" "a file with a tab more and two fewer"
printf 'dropped\n' >"$work/files/dropped.txt"
"$drag_source" 100 300 120 80 "$work/files/dropped.txt" copy >"$work/drag.out" &
pids+=($!)
wait_long xdotool search --onlyvisible --name '^drag source$' || fail "the drag source did not come up"
sleep 0.3
read -r tx ty < <(slot 3)
xdotool mousemove 160 340 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((160 + (tx - 160) * step / 8)) $((340 + (ty - 340) * step / 8)); sleep 0.1
done
xdotool mouseup 1
wait_long grep -q "dropped.txt" "$settings" || fail "the dropped file was not saved"
expect_file "a file dropped after the file was replaced" \
    Outside "0=outside|$bin/outside" New2 "0=new2|$bin/new2" "2=From outside|$work/files/outside.txt" \
    "3=dropped|$work/files/dropped.txt" Beta "0=beta2|$bin/beta2"
kill %?drag_source 2>/dev/null || true
out
expect_showing new2 "after the drop"

# ---- replaced while the entry popup is up: the popup stays with the keyboard, and what is typed lands in the
# new file
menu $(slot 4) 1 6  # Edit Description...
popup=$(popup_up)
before=$(tab_row)
replace Beta "0=beta2|$bin/beta2" New2 "0=new2|$bin/new2" "4=Old text|" Later "0=outside|$bin/outside"
sleep 1.5
[ "$(popup_up)" = "$popup" ] || fail "the entry popup went when the file changed"
focused "$popup" || fail "the entry popup lost the keyboard when the file changed"
[ "$(tab_row)" = "$before" ] || fail "the tabs changed while the entry popup was up"
xdotool type --delay 20 "Typed meanwhile"
xdotool key Return
started=$(now)
expect_taken "$started" "$before" "the file that changed while the entry popup was up, once it closed"
wait_long grep -q "Typed meanwhile" "$settings" || fail "the description typed meanwhile was not saved"
expect_file "a description typed while the file changed" \
    Beta "0=beta2|$bin/beta2" New2 "0=new2|$bin/new2" "4=Typed meanwhile|" Later "0=outside|$bin/outside"

# ---- damaged files, twice: not taken, not copied aside; then a whole one is taken
before=$(tab_row)
"$settings_py" write "$work/whole" Broken "0=alpha|$bin/alpha" Beta "0=beta|$bin/beta"
for cut in 100 400; do
    head -c "$cut" "$work/whole" >"$work/incoming"
    mv "$work/incoming" "$settings"
    damaged=$(md5sum <"$settings")
    sleep 1.5
    [ "$(tab_row)" = "$before" ] || fail "a file cut after $cut bytes changed the tabs"
    ls "$(dirname "$settings")" | grep -i damaged && fail "a file cut after $cut bytes was copied aside"
    [ "$(md5sum <"$settings")" = "$damaged" ] || fail "the launcher wrote over a file cut after $cut bytes by itself"
done
expect_showing new2 "after damaged files"
before=$(tab_row)
started=$(now)
replace Whole "0=alpha|$bin/alpha" New2 "0=beta|$bin/beta"
expect_taken "$started" "$before" "a whole file after damaged ones"
expect_showing beta "a whole file after damaged ones, the current tab by its name"
ls "$(dirname "$settings")" | grep -i damaged && fail "a damaged file was copied aside"

echo "replaced files taken in ${taken_ms[*]} ms; a typed description, a drop and a description typed meanwhile" \
    "kept the other program's tabs; damaged files left alone"
