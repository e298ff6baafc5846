#!/bin/sh
# The daily login reward on the device clock: nothing on the day of the first
# launch, step 1 (50 coins) on the next day, nothing more that day after a
# relaunch, step 2 (5 rubies) on the next day played.
# usage: daily_login.sh DAYLILY FIRST_START_INPUT COLLECT_INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
run() { # name device-time frames [input]
    "$DAYLILY" --headless --frames "$3" --seed 3 --report --data-dir "$dir/data" --device-time "$2" ${4:+--input "$4"} \
        2>/dev/null | tr -d '\n ' >"$dir/$1.json" || { echo "FAIL: $1 run"; ok=1; }
}
DAYLILY=$1
run first 2027-03-01T09:00:00Z 300 "$2"
grep -q '"login":{"popup":false,"count":0}' "$dir/first.json" || { echo "FAIL: a popup on the first launch's day"; ok=1; }
run next 2027-03-02T09:00:00Z 300 "$3"
grep -q '"login":{"popup":false,"count":1}' "$dir/next.json" || { echo "FAIL: the next day's step is not collected once"; ok=1; }
coins=$(sed -n 's/.*"server":{"balances":{"COIN":\([0-9]*\).*/\1/p' "$dir/first.json")
grep -q "\"server\":{\"balances\":{\"COIN\":$((coins + 50))," "$dir/next.json" || { echo "FAIL: step 1 did not store 50 coins"; ok=1; }
run again 2027-03-02T20:00:00Z 120
grep -q '"login":{"popup":false,"count":1}' "$dir/again.json" || { echo "FAIL: the popup reopened on a collected day"; ok=1; }
run later 2027-03-05T09:00:00Z 300 "$3"
grep -q '"login":{"popup":false,"count":2}' "$dir/later.json" || { echo "FAIL: step 2 is not offered after days without play"; ok=1; }
[ $ok -eq 0 ] || cat "$dir"/*.json
[ $ok -eq 0 ]
