#!/usr/bin/env bash
# One launcher a user and X display, as a person meets it who has it in autostart and starts it again from the
# menu or a keyboard shortcut: the second start hands over and ends at once with status 0, and the first comes
# out and takes the keyboard from the program that had it, its file untouched; again after a Release. A launcher
# on another display is a launcher of its own. A first launcher killed with kill -9 leaves nothing that stops the
# next start, which then answers the start after it. All this with XDG_RUNTIME_DIR set, and unset.
# Usage: one-launcher.sh quickshelf quickshelf_drag_source
source "$(dirname "$0")/x11-session.sh"
source "$(dirname "$0")/another-display.sh"
program=$1
other_program=$2
settings_py="$(dirname "$0")/settings.py"

settings=$XDG_CONFIG_HOME/quickshelf/qs.cfg
mkdir -p "$(dirname "$settings")" "$work/runtime"
chmod 700 "$work/runtime"
"$settings_py" write "$settings" Main "0=notes|$work/notes.txt" Second
saved=$(md5sum <"$settings")

windows() { xdotool search --onlyvisible --name '^Quickshelf$' 2>/dev/null | grep -c . || true; }
now() { date +%s%N; }
ms_since() { echo $((($(now) - $1) / 1000000)); }

# Starts the launcher that is to stay; sets $launcher and $window.
start_first() {
    "$program" >>"$work/first.log" 2>&1 &
    launcher=$!
    pids+=($launcher)
    wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "$1: no launcher window: $(cat "$work/first.log")"
    window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
    expect_place 1015,759 "$1: at start"
    sleep 0.5  # a start that took itself for a second one would end about now
    kill -0 "$launcher" 2>/dev/null || fail "$1: the first launcher ended: $(tail -n 5 "$work/first.log")"
}

# Another program has the keyboard; `quickshelf` again must end at once with 0, and the first come out with it.
handover_ms=()
summon() {
    "$other_program" 100 100 120 80 "$work/notes.txt" >/dev/null 2>&1 &
    local other_pid=$! other_window
    pids+=($other_pid)
    wait_long xdotool search --onlyvisible --name '^drag source$' || fail "$1: the other program did not come up"
    other_window=$(xdotool search --onlyvisible --name '^drag source$' | head -n 1)
    wait_long focused "$other_window" || fail "$1: the other program did not take the keyboard"

    local started status=0 second
    started=$(now)
    "$program" >"$work/second.log" 2>&1 &
    second=$!
    pids+=($second)
    wait_for bash -c "! kill -0 $second 2>/dev/null" ||
        fail "$1: a second start is still running after 5 s ($(windows) launcher windows shown)"
    wait "$second" || status=$?
    handover_ms+=("$(ms_since "$started")")
    [ "$status" -eq 0 ] || fail "$1: the second start ended with $status: $(tail -n 5 "$work/second.log")"
    # Ended at once, not after waiting for an answer that a dead launcher would never give.
    [ "${handover_ms[-1]}" -le 3000 ] || fail "$1: the second start took ${handover_ms[-1]} ms to end"
    expect_place 705,449 "$1: the first launcher after a second start"
    wait_long focused "$window" ||
        fail "$1: the first launcher did not take the keyboard (it is with $(xdotool getwindowfocus))"
    kill -0 "$launcher" 2>/dev/null || fail "$1: the first launcher ended with the hand-over"
    [ "$(windows)" -eq 1 ] || fail "$1: $(windows) launcher windows after a second start"
    [ "$(md5sum <"$settings")" = "$saved" ] || fail "$1: the hand-over changed the settings file"
    kill "$other_pid"
}

release() {
    xdotool mousemove $((705 + 232 + 32)) $((449 + 16)) click 1
    expect_place 1015,759 "after Release"
}

# The whole story once, with the runtime folder the caller set up.
story() {
    local label=$1
    start_first "$label"
    summon "$label, first summon"
    release
    summon "$label, summoned again after Release"
    kill -9 "$launcher"
    wait "$launcher" 2>/dev/null || true
    local started
    started=$(now)
    start_first "$label, after the first was killed with kill -9"
    restart_ms+=("$(ms_since "$started")")
    summon "$label, summoning the launcher started after the kill"
    xdotool mousemove $((705 + 48)) $((449 + 16)) click 1  # Exit
    wait_for bash -c "! kill -0 $launcher" || fail "$label: Exit did not end the launcher"
}
restart_ms=()

export XDG_RUNTIME_DIR=$work/runtime
story "XDG_RUNTIME_DIR set"
unset XDG_RUNTIME_DIR
story "XDG_RUNTIME_DIR unset"
export XDG_RUNTIME_DIR=$work/runtime

# A launcher of the same user on another display is one of its own: it starts and stays, and the one here is
# not summoned by it.
start_first "another display"
another_display
DISPLAY=$other "$program" >"$work/other-display.log" 2>&1 &
elsewhere=$!
pids+=($elsewhere)
DISPLAY=$other wait_for xdotool search --onlyvisible --name '^Quickshelf$' ||
    fail "no launcher window on the other display: $(cat "$work/other-display.log")"
sleep 1
kill -0 "$elsewhere" 2>/dev/null || fail "the launcher on the other display ended: $(cat "$work/other-display.log")"
at 1015,759 || fail "a start on another display summoned the launcher here: it is at ($(place))"
other_window=$(DISPLAY=$other xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
other_place() { DISPLAY=$other xwininfo -id "$other_window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, -; }
[ "$(other_place)" = 1015,759 ] || fail "the launcher on the other display is at ($(other_place)), not in its corner"
summon "with a launcher on another display"
[ "$(other_place)" = 1015,759 ] || fail "a second start here summoned the launcher on the other display"

echo "hand-over in ${handover_ms[*]} ms; start after kill -9 to a window in ${restart_ms[*]} ms;" \
    "a launcher on another display stays its own"
