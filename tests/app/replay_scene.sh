#!/bin/sh
# The replay scene plays both recorded files of content/replays to their ends.
# usage: replay_scene.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
"$1" --headless --frames 1300 --scene Replay --data-dir "$dir/data" >"$dir/out.txt" 2>&1 || fail "the run failed"
[ "$(lines "$dir/out.txt" 'Replay finished.')" -eq 2 ] || fail "not both replays finished"
finish "$dir/out.txt"
