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
