#!/bin/sh
# Two players on one daylilyd: the first names itself and plays a run that dies
# with the day's best, which uploads its ghost; the second, named too, finds
# that ghost among the players nearest its best and races it from its run start.
# usage: ghost_between_players.sh DAYLILYD DAYLILY NAME_INPUT RUN_INPUT JUMP_INPUT
daylilyd="$1"
daylily="$2"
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
play() { # PLAYER NAME FRAMES INPUT
    "$daylily" --headless --frames "$3" --seed 1 --report --server "$url" --data-dir "$dir/$1" --input "$4" \
        >"$dir/$1-$2.json" 2>"$dir/$1-$2.log" || { echo "$1 $2 failed:"; cat "$dir/$1-$2.log"; exit 1; }
    tr -d ' \n' <"$dir/$1-$2.json" >"$dir/$1-$2.flat"
}
play first name 400 "$3"
play second name 400 "$3"
play first run 1600 "$4"
grep -Eq '"ghostUpload":\{"key":"lastPlaythrough","samples":[1-9][0-9]*,"ok":true\}' "$dir/first-run.flat" ||
    { echo "the first player's ghost was not uploaded:"; cat "$dir/first-run.json"; exit 1; }
play second run 900 "$5"
grep -Eq '"ghosts":\[\{"name":"SirHops","samples":[1-9][0-9]*,"started":true,' "$dir/second-run.flat" ||
    { echo "the second player does not race the first one's ghost:"; cat "$dir/second-run.json"; exit 1; }
kill -TERM "$server"
wait "$server"
server=""
exit 0
