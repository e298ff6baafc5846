#!/bin/sh
# The server's midnight while the menu is up reloads the scene onto the next
# day's map; while a run is under way the map stays until the run ends.
daylily="$1"
first_jump="$2"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
run() { # data folder, then extra options; the report on stdout
    data="$1"
    shift
    "$daylily" --headless --frames 1200 --report --server-time 2025-01-01T23:59:50Z --data-dir "$dir/$data" "$@" 2>/dev/null
}
run idle >"$dir/idle.json" || { echo "idle run failed"; exit 1; }
grep -q '"sceneLoads": 2' "$dir/idle.json" && grep -q '"serverDate": "01/02/2025"' "$dir/idle.json" &&
    grep -q '"seed": 1850092224' "$dir/idle.json" || { echo "no reload onto the next day's map:"; cat "$dir/idle.json"; exit 1; }
run playing --input "$first_jump" >"$dir/playing.json" || { echo "playing run failed"; exit 1; }
grep -q '"runStarted": true' "$dir/playing.json" && grep -q '"sceneLoads": 1' "$dir/playing.json" &&
    grep -q '"seed": 887908855' "$dir/playing.json" || { echo "the run's map was replaced:"; cat "$dir/playing.json"; exit 1; }
