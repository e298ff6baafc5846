#!/bin/sh
# A window launch without a display says so and writes nothing: not even the
# data folder is made.
# usage: no_display.sh DAYLILY
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
failed=0
for args in "" "--screenshot $dir/shot.png --frames 10"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" --data-dir "$dir/data" $args >/dev/null 2>"$dir/err"
    status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: daylily $args without a display gave status $status"; failed=1; }
    grep -q "No display found: run with --headless, or under xvfb-run." "$dir/err" ||
        { echo "FAIL: daylily $args without a display said:"; cat "$dir/err"; failed=1; }
    [ ! -e "$dir/data" ] || { echo "FAIL: daylily $args without a display wrote:"; find "$dir/data"; failed=1; rm -rf "$dir/data"; }
done
exit $failed
