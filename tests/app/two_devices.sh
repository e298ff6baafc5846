#!/bin/sh
# The daily map: two devices (two data folders) at the same server time build
# the same level and name the same day.
# usage: two_devices.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
for device in a b; do
    "$1" --headless --frames 120 --report --server-time 2025-01-31T23:30:00Z --data-dir "$dir/$device" \
        >"$dir/$device.json" 2>/dev/null || fail "device $device's run failed"
done
diff "$dir/a.json" "$dir/b.json" || fail "the two devices' reports differ"
expect_value "$dir/a.json" '[.seed, .day.leaderboardId]' '[1011384714,"friday_leaderboard_buckets"]' \
    "not the map and the board of the server's day"
finish "$dir/a.json"
