# Sourced by the benchmark scripts from the top folder (set `wm` to true or false first): a virtual X server of
# 1024 x 768 of its own, with openbox when `wm` is true, and a work folder in `folder`; all gone when the script
# ends. The work folder and the processes are kept as the end-to-end checks keep theirs.
source tests/e2e/common.sh
folder=$work

# A free display number, chosen by the server itself. -noreset: a desktop's X server never resets between
# programs, as a bare Xvfb does when its last client leaves.
exec 3>"$folder/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$folder/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
done
exec 3>&-
display=$(head -n1 "$folder/display")
[ -n "$display" ] || { echo "Xvfb did not start:" >&2; cat "$folder/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display

manager=none
if $wm; then
    manager=openbox
    openbox --sm-disable >"$folder/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi
echo "display $DISPLAY (1024x768x24), window manager: $manager, load: $(cut -d' ' -f1-3 /proc/loadavg)"
