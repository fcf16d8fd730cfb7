#!/usr/bin/env bash
# The entry popup opens at the mouse pointer, and stays whole on the screen when the pointer is near its right
# edge: right-clicked near the right end of a button of the right column, or of the tab row, the menu opens
# leftwards and its item is clicked where the pointer already is. Where it fits, it opens at the pointer exactly.
# Usage: entry-on-screen.sh quickshelf
source "$(dirname "$0")/x11-session.sh"
program=$1

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$program" >"$work/quickshelf.log" 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
read -r W H < <(xwininfo -root | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd ' ')
X=705 Y=449  # where the window is when out
xdotool mousemove $((W - 4)) $((H - 4))
expect_place "$X,$Y" "after the mouse touched the sliver"

geometry() { xwininfo -id "$1" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd ' '; }

# Right-clicks at client point CX CY, clicks item N of COUNT DX pixels from the menu's left edge (from its right
# edge when negative), and checks the entry popup that comes up.
check() {
    local what=$1 cx=$2 cy=$3 n=$4 count=$5 dx=$6
    for _ in 1 2 3; do
        xdotool mousemove $((X + cx)) $((Y + cy)) click 3
        wait_for menu_window && break
    done
    menu_window >/dev/null || fail "$what: no menu came up"
    local left top width height
    read -r left top width height < <(geometry "$(menu_window)")
    [ "$dx" -ge 0 ] || dx=$((width + dx))
    xdotool mousemove $((left + dx)) $((top + height * (2 * n - 1) / (2 * count))) click 1
    wait_long popup_up || fail "$what: no entry popup came up"
    local px py
    eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/px=/p; s/^Y=/py=/p')"
    read -r left top width height < <(geometry "$(popup_up)")
    local seen="the popup is ${width}x$height at ($left, $top), the pointer at ($px, $py), the screen ${W}x$H"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$W" ] && [ $((top + height)) -le "$H" ] ||
        fail "$what: the entry popup is not whole on the screen: $seen"
    [ "$top" -eq "$py" ] || fail "$what: the entry popup does not open at the pointer's height: $seen"
    if [ $((px + width)) -le "$W" ]; then
        [ "$left" -eq "$px" ] || fail "$what: the entry popup does not open at the pointer, where it fits: $seen"
    else
        [ "$left" -le "$px" ] || fail "$what: the entry popup left the pointer behind: $seen"
    fi
    xdotool key Escape
    wait_long eval '! popup_up' || fail "$what: Escape did not close the entry popup"
    results+=("$what: $left+$width at pointer $px")
}
results=()

# what                                          client x, y  item of  click at
check "Edit Description, left column"           40 80        1 6      20
check "Edit Description, right column"          295 80       1 6      -6
check "Edit Command, right column, bottom row"  295 250      5 6      -6
check "New Tab, right end of the tab row"       300 50       1 3      -6
check "Rename Tab, right end of the tab row"    300 50       2 3      -6

printf '%s\n' "${results[@]}"
echo "the entry popup opened whole on the ${W}x$H screen each time"
