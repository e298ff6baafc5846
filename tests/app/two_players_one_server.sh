#!/bin/sh
# Two game processes with their own data folders on one daylilyd: both are
# signed in and play the same map, the one of the server's date.
daylilyd="$1"
daylily="$2"
first_jump="$3"
dir=$(mktemp -d) || exit 1
server=""
cleanup() {
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
"$daylilyd" --listen 127.0.0.1:0 --data-dir "$dir/server" --server-time 2027-03-05T12:00:00Z >"$dir/address" 2>"$dir/server.err" &
server=$!
i=0
while ! grep -q "listening on" "$dir/address" && [ $i -lt 150 ]; do sleep 0.1; i=$((i + 1)); done
url=$(sed -n 's/^daylilyd: listening on //p' "$dir/address")
[ -n "$url" ] || { echo "daylilyd did not start:"; cat "$dir/server.err"; exit 1; }
for player in first second; do
    "$daylily" --headless --frames 900 --report --server "$url" --data-dir "$dir/$player" --input "$first_jump" \
        >"$dir/$player.json" 2>"$dir/$player.err" || { echo "$player failed:"; cat "$dir/$player.err"; exit 1; }
    grep -q "Signed in anonymously" "$dir/$player.err" || { echo "$player did not sign in"; exit 1; }
    grep -q '"serverDate": "03/05/2027"' "$dir/$player.json" || { echo "$player not on the server's date:"; cat "$dir/$player.json"; exit 1; }
    grep -q '"balancesLoaded": true' "$dir/$player.json" || { echo "$player has no balances:"; cat "$dir/$player.json"; exit 1; }
    # The map: the seed and the segments placed (the first range only: the day's
    # part names the seed again, beside a countdown that runs on the wall clock).
    sed -n '/"seed"/,/"frog"/{p;/"frog"/q;}' "$dir/$player.json" >"$dir/$player.map"
done
grep -q '"template"' "$dir/first.map" || { echo "no segments placed:"; cat "$dir/first.json"; exit 1; }
diff "$dir/first.map" "$dir/second.map" || { echo "the two players play different maps"; exit 1; }
[ "$(cat "$dir/first/server-session.token")" != "$(cat "$dir/second/server-session.token")" ] || { echo "one session for both"; exit 1; }
kill -TERM "$server"
wait "$server"
status=$?
server=""
[ $status -eq 0 ] || { echo "daylilyd ended with status $status:"; cat "$dir/server.err"; exit 1; }
exit 0
