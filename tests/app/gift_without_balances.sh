#!/bin/sh
# A gift collected while the balances cannot be loaded is not stored over the
# unknown balance, and is offered again: the next start, with the economy
# back, grants it and the backend holds it.
# usage: gift_without_balances.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
"$game" --headless --frames 300 --seed 3 --report --data-dir "$dir" --faults 'Economy.GetBalances=fail:failure' \
    --input "$2" >"$dir/first.json" 2>"$dir/first.log" || fail "first run"
expect_value "$dir/first.json" .profile.balancesLoaded false "balances reported as loaded"
expect_value "$dir/first.json" .server.balances.RUBY 0 "rubies stored without a loaded balance"
grep -qF "is not saved" "$dir/first.log" || fail "the refused save is not logged"
expect "$dir/prefs.json" 'has("PreOrderBonusCollected") | not' "the gift counts as collected"
"$game" --headless --frames 300 --seed 3 --report --data-dir "$dir" --input "$2" >"$dir/second.json" 2>/dev/null ||
    fail "second run"
expect_value "$dir/second.json" .profile.balancesLoaded true "balances not loaded"
expect_value "$dir/second.json" .profile.rubies 100 "the gift's rubies are not in the profile"
expect_value "$dir/second.json" .server.balances.RUBY 100 "the gift's rubies are not stored"
finish "$dir/first.json" "$dir/second.json"
