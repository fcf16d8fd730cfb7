#!/usr/bin/env bash
# One user on two X displays (two seats, or a desktop and a remote session), one settings folder: a launcher on
# each, both making changes at the same time, each change one that saves: a tab made ("New Tab...", a name,
# Enter) and then "Rename Tab.." left with Escape. The file ends with every tab of both, each once.
# Usage: two-displays.sh quickshelf [changes on each display, 100 unless given]
source "$(dirname "$0")/x11-session.sh"
source "$(dirname "$0")/another-display.sh"
program=$1
changes=${2:-100}
settings_py="$(dirname "$0")/settings.py"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings=$XDG_CONFIG_HOME/quickshelf/qs.cfg
mkdir -p "$(dirname "$settings")"
"$settings_py" write "$settings" First Second
here=$DISPLAY
another_display

X=705 Y=449  # where the window is when out

# On display $1: starts a launcher, slides it out and makes $changes changes, each tab named $2 and a number.
# Runs in the background: leaves its status in $work/$2.status and its timing in $work/$2.took.
hands() {
    export DISPLAY=$1
    local name=$2
    "$program" >"$work/$name.log" 2>&1 &
    launcher=$!
    echo "$launcher" >"$work/$name.pid"
    wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "$name: no launcher window: $(cat "$work/$name.log")"
    window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
    xdotool mousemove 1020 764
    expect_place "$X,$Y" "$name: after the mouse touched the sliver"
    touch "$work/$name.ready"
    wait_long test -e "$work/go" || fail "$name: never told to go"
    local started i
    started=$(date +%s%N)
    for i in $(seq -w "$changes"); do
        kill -0 "$launcher" 2>/dev/null || fail "$name: the launcher ended: $(tail -n 5 "$work/$name.log")"
        menu $((X + 100)) $((Y + 52)) 1 3  # New Tab...
        xdotool key ctrl+a  # the entry keeps the text of the last popup
        xdotool type --delay 10 "$name$i"
        xdotool key Return
        wait_long eval '! popup_up' || fail "$name $i: the entry popup stayed up after Enter"
        menu $((X + 100)) $((Y + 52)) 2 3  # Rename Tab..
        xdotool key Escape
        wait_long eval '! popup_up' || fail "$name $i: the entry popup stayed up after Escape"
    done
    echo $((($(date +%s%N) - started) / 1000000)) >"$work/$name.took"
}

(hands "$here" Here) >"$work/Here.out" 2>&1 &
here_driver=$!
pids+=($here_driver)
(hands "$other" There) >"$work/There.out" 2>&1 &
there_driver=$!
pids+=($there_driver)
wait_long test -e "$work/Here.ready" -a -e "$work/There.ready" ||
    fail "the launchers did not both come out: $(cat "$work/Here.out" "$work/There.out")"
for name in Here There; do pids+=("$(cat "$work/$name.pid")"); done
touch "$work/go"
status=0
wait "$here_driver" || status=1
wait "$there_driver" || status=1
[ "$status" -eq 0 ] || fail "driving the launchers failed:
$(cat "$work/Here.out" "$work/There.out")"

took="took $(cat "$work/Here.took") and $(cat "$work/There.took") ms"

# Every tab once: the two first and the changes of both.
expected() { printf '%s\n' First Second; for i in $(seq -w "$changes"); do printf '%s\n' "Here$i" "There$i"; done; }
holds_all() { diff <(expected | sort) <("$settings_py" tabs "$settings" | sort) >"$work/diff"; }
wait_long holds_all || fail "the settings file does not hold every change of both launchers (< missing, > extra):
$(grep '^[<>]' "$work/diff" | head -n 40)
$(grep -c '^<' "$work/diff") missing, $(grep -c '^>' "$work/diff") extra; the changes $took"
echo "$changes changes on each of two displays at the same time, all $((2 + 2 * changes)) tabs in the file; $took"
