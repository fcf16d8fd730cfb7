#!/usr/bin/env bash
# The screen changes size under the running launcher, as when a laptop is plugged into a projector, docked, or a
# monitor is turned: the width only, the height only, or both, with the launcher in its corner and slid out. At
# once (well within the one-second tick that is only the net), the window is at (W - 9, H - 9) or (W - 319,
# H - 319) of the new size. Then a second monitor of another size plugged in beside the primary, made primary,
# unplugged: the window keeps to the primary monitor's corner, and the entry popup opened near the primary's
# right edge stays on it. On Xorg with the dummy video driver, the one X server that changes its size; skipped
# (77) where Xorg or the driver is missing or Xorg cannot start.
# Usage: screen-change.sh quickshelf
source "$(dirname "$0")/common.sh"
program=$1
skip() { echo "SKIPPED: $*"; exit 77; }

command -v Xorg >/dev/null || skip "no Xorg (xserver-xorg-core)"
ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1 || skip "no dummy video driver (xserver-xorg-video-dummy)"
# No devices of the machine, no console of its own: Xorg must not take a real keyboard or switch terminals.
cat >"$work/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 1600 1200
    EndSubSection
EndSection
CONF
mkdir "$work/xorg.conf.d"
exec {displayfd}<> <(:)
Xorg -displayfd "$displayfd" -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" -noreset -nolisten tcp \
    -novtswitch -sharevts -logfile "$work/xorg.log" >"$work/xorg.out" 2>&1 &
xorg=$!
pids+=($xorg)
number=
for _ in $(seq 20); do
    read -r -t 1 number <&"$displayfd" && break
    kill -0 "$xorg" 2>/dev/null || break
done
[ -n "$number" ] || skip "Xorg did not start: $(tail -n 5 "$work/xorg.out")"
export DISPLAY=":$number"
mode() { xrandr --output DUMMY0 --mode "$1"; }
mode 1024x768 || skip "xrandr cannot set the dummy screen to 1024x768"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

place() { xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | paste -sd, -; }
at() { [ "$(place)" = "$1" ]; }
now() { date +%s%N; }
size() { xwininfo -root | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x -; }
# Waits up to three seconds for the window at EXPECTED; sets elapsed (ms since STARTED), empty when it never came.
follow() {
    local expected=$1 started=$2
    elapsed=
    while [ $((($(now) - started) / 1000000)) -lt 3000 ]; do
        if at "$expected"; then elapsed=$((($(now) - started) / 1000000)); return; fi
        sleep 0.02
    done
}
# Keeps the outcome of a change: where the window should be, and how soon it was there.
judge() {
    local what=$1 expected=$2
    if [ -z "$elapsed" ]; then
        failures+=("$what: the window stays at ($(place)), not ($expected)")
    elif [ "$elapsed" -gt 500 ]; then
        failures+=("$what: at ($expected) only after $elapsed ms")
    else
        results+=("$what: $elapsed ms")
    fi
}
# "x,y" of the window at OFFSET from the corner of a screen of WxH.
corner() { local w=${1%x*} h=${1#*x}; echo "$((w - $2)),$((h - $2))"; }

# From a screen of FROM to one of TO, the launcher in STATE (tucked or out): where is it, and when.
failures=() results=()
check() {
    local what=$1 from=$2 to=$3 state=$4 offset=9
    [ "$state" = out ] && offset=319
    mode "$from" || fail "xrandr cannot set $from"
    "$program" >>"$work/quickshelf.log" 2>&1 &
    local launcher=$!
    pids+=($launcher)
    wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
    window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
    wait_for at "$(corner "$from" 9)" || fail "$what: at start on $from the window is at ($(place))"
    local w=${from%x*} h=${from#*x}
    if [ "$state" = out ]; then
        xdotool mousemove $((w - 3)) $((h - 3))
        wait_for at "$(corner "$from" 319)" || fail "$what: on $from the window did not come out"
        xdotool mousemove $((w - 160)) $((h - 160))  # resting on the window
    else
        xdotool mousemove $((w / 2)) $((h / 2))
    fi
    local expected started
    expected=$(corner "$to" "$offset")
    started=$(now)
    mode "$to" || fail "xrandr cannot set $to"
    [ "$(size)" = "$to" ] || fail "$what: the screen is $(size) after asking for $to"
    follow "$expected" "$started"
    judge "$what, $from to $to, $state" "$expected"
    kill "$launcher"
    wait "$launcher" 2>/dev/null || true
}

# what          from       to         state
check "width"   1024x768   1368x768   tucked
check "width"   1368x768   1024x768   out
check "width"   1368x768   1024x768   tucked
check "height"  1280x1024  1280x800   tucked
check "height"  1280x800   1280x1024  out
check "both"    1024x768   800x600    tucked
check "both"    800x600    1280x1024  out
check "both"    1280x1024  1024x768   out

# One launcher, monitors plugged in and out: DUMMY0 1024x768, DUMMY1 1280x1024. Each step from where the one
# before left it.
mode 1024x768
"$program" >>"$work/quickshelf.log" 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window: $(cat "$work/quickshelf.log")"
window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)
wait_for at 1015,759 || fail "at start on one monitor the window is at ($(place))"
xdotool mousemove 100 100
xrandr --addmode DUMMY1 1280x1024 || fail "the dummy driver has no second monitor"
# The monitors as "*DUMMY1 1280x1024+0+0, DUMMY0 1024x768+1280+0", the primary starred.
monitors() {
    xrandr --listmonitors | awk 'NR > 1 { sub(/^\+/, "", $2); gsub(/\/[0-9]+/, "", $3); print $2 " " $3 }' |
        paste -sd ';' | sed 's/;/, /g'
}
step() {
    local what=$1 expected=$2 started
    shift 2
    started=$(now)
    xrandr "$@" || fail "$what: xrandr $* failed"
    follow "$expected" "$started"
    judge "$what ($(monitors))" "$expected"
}
# what                                     tucked/out at  xrandr
step "a monitor plugged in left of it"     2295,759       --output DUMMY1 --mode 1280x1024 --left-of DUMMY0
step "the other monitor made primary"      1271,1015      --output DUMMY1 --primary
step "the primary monitor unplugged"       1015,759       --output DUMMY1 --off
xdotool mousemove 1020 764
wait_for at 705,449 || fail "on the one monitor left the window did not come out"
step "out; another plugged in as primary"  1985,705       --output DUMMY1 --mode 1280x1024 --right-of DUMMY0 --primary
step "out; the left one made primary"      705,449        --output DUMMY0 --primary

# The entry popup near the right edge of the primary monitor stays on it, not half on the monitor beside it:
# "Edit Description..." of the right column, chosen near the menu's right end.
menu_window() { xdotool search --onlyvisible --class '^quickshelf$' | grep -vx "$window" | head -n 1 | grep .; }
popup_up() { xdotool search --onlyvisible --name '^QueryForm1$'; }
geometry() { xwininfo -id "$1" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | paste -sd ' '; }
xdotool mousemove $((705 + 295)) $((449 + 80)) click 3
wait_for menu_window || fail "no menu came up"
read -r left top width height < <(geometry "$(menu_window)")
xdotool mousemove $((left + width - 6)) $((top + height / 12)) click 1
wait_for popup_up || fail "no entry popup came up"
read -r left top width height < <(geometry "$(popup_up)")
popup="the entry popup at ($left, $top), ${width}x$height, the pointer at ($(xdotool getmouselocation | cut -d' ' -f1-2))"
if [ "$left" -ge 0 ] && [ $((left + width)) -le 1024 ] && [ $((top + height)) -le 768 ]; then
    results+=("$popup, on the primary monitor of $(monitors)")
else
    failures+=("$popup: not whole on the primary monitor of $(monitors)")
fi
xdotool key Escape

[ ${#results[@]} -eq 0 ] || printf '%s\n' "${results[@]}"
[ ${#failures[@]} -eq 0 ] || fail "$(printf '%s\n' "${failures[@]}")"
echo "the window followed every change of the screen's size and of the primary monitor at once; the entry" \
    "popup stayed on the primary monitor"
