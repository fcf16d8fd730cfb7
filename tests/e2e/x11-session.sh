# Sourced by the end-to-end checks: a virtual X server of 1024 x 768 with openbox, gone when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=($xvfb)
read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
export XDG_CONFIG_HOME="$work/config"

# The launcher window's place on the screen as "x,y" (set $window first); xwininfo, not the toolkit, tells it.
place() { xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, -; }
at() { [ "$(place)" = "$1" ]; }
expect_place() { wait_for at "$1" || fail "$2: the window is at ($(place)), not ($1)"; }

# Waits up to fifteen seconds: on a busy machine (the sanitizer build) windows and focus may take their time.
wait_long() { for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# The launcher's entry popup, and a menu of the launcher (set $window first), when one is up.
popup_up() { xdotool search --onlyvisible --name '^QueryForm1$'; }
menu_window() { xdotool search --onlyvisible --class '^quickshelf$' | grep -vx "$window" | head -n 1 | grep .; }
# Right-clicks at X Y, clicks the Nth of the menu's COUNT items where the menu really is, and waits for the entry
# popup to take the keys. The toolkit closes a menu at once when it cannot have the pointer, and on a busy machine
# the window manager may still hold it for a moment after a popup has closed (seen as AlreadyGrabbed in an X
# trace): then the check right-clicks again, as a person would.
menu() {
    for _ in 1 2 3; do
        xdotool mousemove "$1" "$2" click 3
        wait_for menu_window && break
    done
    menu_window >/dev/null || fail "no menu came up"
    local left top width height
    read -r left top width height < <(xwininfo -id "$(menu_window)" |
        sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd ' ')
    xdotool mousemove "$((left + width / 2))" "$((top + height * (2 * $3 - 1) / (2 * $4)))" click 1
    wait_long popup_up || fail "no entry popup came up"
    wait_long focused "$(popup_up)" || fail "the entry popup did not take the keyboard"
}
