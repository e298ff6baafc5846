#!/bin/sh
# A window launch without a display says so and writes nothing: not even the
# data folder is made.
# usage: no_display.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
for args in "" "--screenshot $dir/shot.png --frames 10"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" --data-dir "$dir/data" $args >/dev/null 2>"$dir/err"
    status=$?
    [ "$status" -eq 2 ] || fail "daylily $args without a display gave status $status"
    grep -qF "No display found: run with --headless, or under xvfb-run." "$dir/err" ||
        { fail "daylily $args without a display said:"; cat "$dir/err"; }
    [ ! -e "$dir/data" ] || { fail "daylily $args without a display wrote:"; find "$dir/data"; rm -rf "$dir/data"; }
done
finish
