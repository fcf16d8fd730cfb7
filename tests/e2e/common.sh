# Sourced by the end-to-end checks: a work folder and the processes started, both gone when the script ends.
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# What the screen held when a check failed: the windows shown, the keyboard's and the pointer's place, and with
# QS_E2E_SHOTS=FOLDER a screenshot there.
screen_state() {
    [ -n "${DISPLAY:-}" ] || return 0
    if [ -n "${xvfb:-}" ]; then
        kill -0 "$xvfb" 2>/dev/null && echo "X server $DISPLAY: running" || echo "X server $DISPLAY: gone"
        tail -n 5 "$work/xvfb.log" 2>/dev/null | sed 's/^/  /'
    fi
    echo "pointer: $(xdotool getmouselocation 2>&1); keyboard: window $(xdotool getwindowfocus 2>/dev/null)"
    for shown in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        echo "shown: $shown \"$(xdotool getwindowname "$shown" 2>&1)\" $(xwininfo -id "$shown" 2>/dev/null |
            sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\|Map State\|Override Redirect State\): *//p' |
            paste -sd ' ')"
    done
    if [ -n "${QS_E2E_SHOTS:-}" ]; then
        mkdir -p "$QS_E2E_SHOTS"
        import -window root "$QS_E2E_SHOTS/failed-$(basename "$0" .sh)-$$.png" 2>/dev/null || true
    fi
}
fail() { echo "FAIL: $*" >&2; screen_state >&2 || true; exit 1; }

# Waits up to five seconds for a command to succeed.
wait_for() {
    for _ in $(seq 50); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}
