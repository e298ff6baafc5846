#!/bin/sh
# The menu's coin ad: a watched ad pays 35 coins, stored, and the button
# counts down a day, also at the next start; a skipped one pays nothing.
# usage: coin_ad.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
input="$2"
"$game" --headless --frames 420 --seed 3 --report --data-dir "$dir/watched" --device-time 2027-01-01T10:00:00Z --input "$input" \
    >"$dir/first.json" 2>/dev/null || fail "first run"
expect_value "$dir/first.json" .server.balances.COIN 35 "the 35 coins are not stored"
expect "$dir/first.json" '.ads.coinButton | .interactable == false and (.text | test("^23:59:5[0-9]$"))' "no day-long countdown"
expect "$dir/watched/prefs.json" '.NextAvailableTime.value | startswith("2027-01-02T10:00:")' "the cool-down is not on the device"
# Three hours later: 21 hours to go.
"$game" --headless --frames 120 --seed 3 --report --data-dir "$dir/watched" --device-time 2027-01-01T13:00:00Z \
    >"$dir/second.json" 2>/dev/null || fail "second run"
expect "$dir/second.json" '.ads.coinButton | .interactable == false and (.text | startswith("21:00:0"))' \
    "the countdown is gone after a restart"
"$game" --headless --frames 420 --seed 3 --report --data-dir "$dir/skipped" --input "$input" --faults 'Ads.Show=fail:skipped' \
    >"$dir/skipped.json" 2>/dev/null || fail "skipped run"
expect_value "$dir/skipped.json" .server.balances.COIN 0 "a skipped ad paid"
expect_value "$dir/skipped.json" .ads.coinButton '{"interactable":false,"text":"WATCH AD"}' \
    "a skipped ad started the cool-down or left the button on"
finish "$dir/first.json" "$dir/second.json" "$dir/skipped.json"
