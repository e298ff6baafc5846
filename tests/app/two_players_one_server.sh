#!/bin/sh
# Two game processes with their own data folders on one daylilyd: both are
# signed in and play the same map, the one of the server's date.
# usage: two_players_one_server.sh DAYLILYD DAYLILY FIRST_JUMP_INPUT
. "$(dirname "$0")/helpers.sh"
game="$2"
start_daylilyd "$1" --data-dir "$dir/server" --server-time 2027-03-05T12:00:00Z
for player in first second; do
    "$game" --headless --frames 900 --report --server "$server_url" --data-dir "$dir/$player" --input "$3" \
        >"$dir/$player.json" 2>"$dir/$player.err" || { fail "$player failed:"; cat "$dir/$player.err"; }
    grep -qF "Signed in anonymously" "$dir/$player.err" || fail "$player did not sign in"
    expect_value "$dir/$player.json" .day.serverDate '"03/05/2027"' "$player not on the server's date"
    expect_value "$dir/$player.json" .profile.balancesLoaded true "$player has no balances"
    # The map: the seed and the segments placed (the day's part names the seed
    # again, beside a countdown that runs on the wall clock).
    json "$dir/$player.json" '[.seed, .segments]' >"$dir/$player.map"
done
expect "$dir/first.json" '.segments | length > 0' "no segments placed"
cmp -s "$dir/first.map" "$dir/second.map" || fail "the two players play different maps"
[ "$(cat "$dir/first/server-session.token")" != "$(cat "$dir/second/server-session.token")" ] || fail "one session for both"
stop_daylilyd
finish "$dir/first.json" "$dir/second.json"
