#!/bin/sh
# Two players on one daylilyd race each other's ghosts: the first names
# itself "Rana" and dies with the day's best, which uploads its ghost; the
# second names itself "Toad", and at its next start the selection around its
# target finds the first player's record, which runs as a ghost named "Rana"
# from the second player's run start.
# usage: ghost_race.sh DAYLILYD DAYLILY RUN_INPUT NAME_INPUT JUMP_INPUT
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
ok=0
run() { # PLAYER NAME FRAMES INPUT
    "$daylily" --headless --frames "$3" --seed 1 --report --server "$url" --data-dir "$dir/$1" --input "$4" \
        >"$dir/$2.json" 2>"$dir/$2.log" || { echo "FAIL: $2 run"; cat "$dir/$2.log"; ok=1; }
}
# The scripted run up to its fall, with the name typed once the welcome popup has slid away.
{
    awk '$1 ~ /^#/ || $1 + 0 < 1300' "$3" | grep -v '^#'
    echo "230 tap NameSetCanvas/NameWindow/Window/NameField"
    echo "232 text Rana"
    echo "235 tap NameSetCanvas/NameWindow/Window/ConfirmButton"
} | sort -n -s -k1,1 >"$dir/rana.input"
run first rana 1390 "$dir/rana.input"
grep -q '"branch": "newBest"' "$dir/rana.json" || { echo "FAIL: the first player's run is not the day's best"; ok=1; }
grep -A3 '"ghostUpload": {' "$dir/rana.json" | grep -q '"ok": true' || { echo "FAIL: the first player's ghost is not uploaded"; ok=1; }
sed 's/Sir Hops/Toad/' "$4" >"$dir/toad.input"
run second toad 400 "$dir/toad.input"
run second toad-again 900 "$5"
tr -d ' \n' <"$dir/toad-again.json" | grep -Eq '"ghosts":\[\{"name":"Rana","samples":[1-9][0-9]*,"started":true' ||
    { echo "FAIL: the first player's ghost does not run for the second"; ok=1; }
grep -q "Successfully fetched ghost data for player Rana on attempt 1." "$dir/toad-again.log" ||
    { echo "FAIL: no load of the first player's record"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/rana.json" "$dir/toad-again.json" "$dir/toad-again.log"
kill -TERM "$server"
wait "$server"
server=""
[ $ok -eq 0 ]
