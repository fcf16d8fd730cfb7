#!/usr/bin/env bash
# The launcher on a desktop scaled by 1, 1.5 and 2 (Xft.dpi 96, 144 and 192), as it is for a program that does not
# know of the scale: the whole window grows with it, in its corner and slid out, the launch buttons' edges stay whole
# lines, and "Exit" still ends it. A screenshot of the slid-out window at each scale: scaled-96.png, scaled-144.png,
# scaled-192.png.
# Usage: scaled.sh quickshelf [screenshot folder]
source "$(dirname "$0")/x11-session.sh"
program=$1
screenshots=${2:-$PWD}
screen_width=1024 screen_height=768

# The colour of the screenshot's pixel at (x, y), or "unequal" when the row from x on, w wide, is not of one colour.
colour() {
    convert "$1" -crop "${4:-1}x1+$2+$3" +repage -unique-colors txt:- |
        awk 'NR > 1 { n++; c = $3 } END { print (n == 1 ? c : "unequal") }'
}
# In device pixels, the pixel at the middle of the logical pixel n.
device() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", (n + 0.5) * s }'; }

# At scale s, a place d pixels of the window in from the bottom-right corner is d * s device pixels in, to the
# nearest whole pixel: exactly at a whole scale, either neighbour of a half pixel at 1.5.
scaled_at() {
    IFS=, read -r x y <<<"$(place)"
    awk -v x="$x" -v y="$y" -v w=$screen_width -v h=$screen_height -v d="$1" -v s="$scale" \
        'BEGIN { dx = x - (w - d * s); dy = y - (h - d * s); exit !(dx * dx < 1 && dy * dy < 1) }'
}
expect_at() {
    wait_for scaled_at "$1" || fail "scale $scale, $2: the window is at ($(place)), not $1 scaled pixels from the corner"
}

for dpi in 96 144 192; do
    scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    # openbox keeps a connection open, so the server keeps its resources between the launcher's runs.
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    "$program" >"$work/quickshelf-$dpi.log" 2>&1 &
    launcher=$!
    pids+=($launcher)
    wait_for xdotool search --onlyvisible --name '^Quickshelf$' || fail "no launcher window at $dpi dpi"
    window=$(xdotool search --onlyvisible --name '^Quickshelf$' | head -n 1)

    side=$(awk -v s="$scale" 'BEGIN { print 320 * s }')
    size=$(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x -)
    [ "$size" = "${side}x$side" ] || fail "scale $scale: the window is $size, not ${side}x$side"
    expect_at 9 "at start"

    xdotool mousemove $((screen_width - 3)) $((screen_height - 3))
    expect_at 319 "after the mouse touched the sliver"
    sleep 0.3  # the first frame at the new place
    IFS=, read -r x y <<<"$(place)"
    shot="$screenshots/scaled-$dpi.png"
    import -window root -crop "${side}x$side+$x+$y" +repage "$shot"
    # The first launch button (16, 72, 144 x 40): its raised edge's bottom line is whole, not dots or nothing.
    face=$(colour "$shot" "$(device 80)" "$(device 90)")
    edge=$(colour "$shot" "$(device 17)" "$(device 111)" $(($(device 158) - $(device 17))))
    [ "$edge" != unequal ] && [ "$edge" != "$face" ] || fail "scale $scale: the button's bottom edge is broken"

    xdotool mousemove "$(awk -v x="$x" -v s="$scale" 'BEGIN { printf "%d", x + 48 * s }')" \
        "$(awk -v y="$y" -v s="$scale" 'BEGIN { printf "%d", y + 16 * s }')" click 1
    wait_for bash -c "! kill -0 $launcher" || fail "scale $scale: Exit did not end the program"
    wait "$launcher" || fail "scale $scale: the launcher ended with an error: $(tail -n 5 "$work/quickshelf-$dpi.log")"
done
echo "in the corner, slid out and ended at scales 1, 1.5 and 2; screenshots in $screenshots"
