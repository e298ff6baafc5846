#!/bin/sh
# A window run of a fixed number of frames ends with the frame rate it
# reached, at the size its frames were drawn (the window's own: 540 x 960);
# a screenshot is of the logical screen, 1080 x 1920, whatever the window.
# usage: window_frames.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
export SDL_VIDEODRIVER=offscreen
"$1" --frames 10 --log-level info --data-dir "$dir/data" 2>"$dir/log.txt" || fail "the window run failed"
grep -Eqx 'Drew 10 frames of 540 x 960 pixels in [0-9]+\.[0-9]{2} s: [0-9]+\.[0-9] frames per second' "$dir/log.txt" ||
    fail "no frame rate line"
"$1" --frames 10 --log-level warning --data-dir "$dir/data" 2>"$dir/quiet.txt" || fail "the quiet run failed"
grep -q "frames per second" "$dir/quiet.txt" && fail "the frame rate is information: --log-level warning hides it"
"$1" --frames 3 --screenshot "$dir/shot.png" --log-level error --data-dir "$dir/data" || fail "the screenshot run failed"
# A PNG's width and height are the eight bytes after its signature and the header's length and name.
[ "$(od -An -tx1 -j16 -N8 "$dir/shot.png" | tr -d ' \n')" = "0000043800000780" ] || fail "the screenshot is not 1080 x 1920"
finish "$dir/log.txt"
