#!/bin/sh
# A gift collected while the balances cannot be loaded is kept on the device,
# never written over the unknown balance: the next start, with the economy
# back, sends it, and the backend holds it on top of what it held.
# usage: gift_without_balances.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
"$game" --headless --frames 300 --seed 3 --report --data-dir "$dir" --faults 'Economy.GetBalances=fail:failure' \
    --input "$2" >"$dir/first.json" 2>"$dir/first.log" || fail "first run"
expect_value "$dir/first.json" .profile.balancesLoaded false "balances reported as loaded"
expect_value "$dir/first.json" .server.balances.RUBY 0 "rubies stored without a loaded balance"
expect_value "$dir/first.json" .pending 1 "the gift does not wait on the device"
expect "$dir/prefs.json" 'has("PreOrderBonusCollected")' "the gift kept on the device is not collected"
[ -s "$dir/bookings.json" ] || fail "no bookings file in the data folder"
"$game" --headless --frames 300 --seed 3 --report --data-dir "$dir" --input "$2" >"$dir/second.json" 2>/dev/null ||
    fail "second run"
expect_value "$dir/second.json" .profile.balancesLoaded true "balances not loaded"
expect_value "$dir/second.json" .profile.rubies 100 "the gift's rubies are not in the profile"
expect_value "$dir/second.json" .server.balances.RUBY 100 "the gift's rubies are not stored"
expect_value "$dir/second.json" .pending 0 "the gift still waits"
finish "$dir/first.json" "$dir/second.json"
