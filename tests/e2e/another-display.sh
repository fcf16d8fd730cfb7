# Sourced after x11-session.sh: another virtual X server of 1024 x 768 with openbox for the same user, as a second
# seat or a remote session would be. another_display sets $other to its DISPLAY; both go when the script ends.
another_display() {
    local fd number
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb-other.log" 2>&1 &
    pids+=($!)
    read -r -t 10 number <&"$fd" || fail "another Xvfb did not start: $(cat "$work/xvfb-other.log")"
    exec {fd}<&-
    other=":$number"
    DISPLAY=$other openbox >"$work/openbox-other.log" 2>&1 &
    pids+=($!)
    DISPLAY=$other wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK || fail "openbox did not start on $other"
}
