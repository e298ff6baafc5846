#!/bin/sh
# The daily login reward on the device clock: nothing on the day of the first
# launch, step 1 (50 coins) on the next day, nothing more that day after a
# relaunch, step 2 (5 rubies) on the next day played.
# usage: daily_login.sh DAYLILY FIRST_START_INPUT COLLECT_INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
run() { # NAME DEVICE-TIME FRAMES [INPUT]
    "$game" --headless --frames "$3" --seed 3 --report --data-dir "$dir/data" --device-time "$2" ${4:+--input "$4"} \
        >"$dir/$1.json" 2>/dev/null || fail "$1 run"
}
run first 2027-03-01T09:00:00Z 300 "$2"
expect_value "$dir/first.json" .login '{"popup":false,"count":0}' "a popup on the first launch's day"
run next 2027-03-02T09:00:00Z 300 "$3"
expect_value "$dir/next.json" .login '{"popup":false,"count":1}' "the next day's step is not collected once"
coins=$(json "$dir/first.json" .server.balances.COIN)
expect_value "$dir/next.json" .server.balances.COIN "$((coins + 50))" "step 1 did not store 50 coins"
run again 2027-03-02T20:00:00Z 120
expect_value "$dir/again.json" .login '{"popup":false,"count":1}' "the popup reopened on a collected day"
run later 2027-03-05T09:00:00Z 300 "$3"
expect_value "$dir/later.json" .login '{"popup":false,"count":2}' "step 2 is not offered after days without play"
finish "$dir"/*.json
