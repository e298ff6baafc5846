#!/bin/sh
# The server's midnight while the menu is up reloads the scene onto the next
# day's map; while a run is under way the map stays until the run ends.
# usage: midnight_reload.sh DAYLILY FIRST_JUMP_INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
first_jump="$2"
run() { # NAME, then extra options: the report in $dir/NAME.json
    name="$1"
    shift
    "$game" --headless --frames 1200 --report --server-time 2025-01-01T23:59:50Z --data-dir "$dir/$name" "$@" \
        >"$dir/$name.json" 2>/dev/null || fail "$name run"
}
run idle
expect_value "$dir/idle.json" '[.sceneLoads, .day.serverDate, .seed]' '[2,"01/02/2025",1850092224]' \
    "no reload onto the next day's map"
run playing --input "$first_jump"
expect_value "$dir/playing.json" '[.runStarted, .sceneLoads, .seed]' '[true,1,887908855]' "the run's map was replaced"
finish "$dir/idle.json" "$dir/playing.json"
