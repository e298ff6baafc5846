#!/bin/sh
# Real-money products in the real scene, on the simulated store: a coin pack
# bought on the currency tab pays its coins once, the welcome bundle pays once
# and its button stays disabled, also at the next start. The store's balance
# texts show each grant.
# usage: store_purchases.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
# coins, rubies, the welcome bundle, the purchases pending
summary='[.profile.coins, .profile.rubies, .iap.bundles.welcome, .iap.pending]'
# 100 starting rubies; 500 coins from the pack, 500 coins and 250 rubies from the bundle.
want='[1000,350,{"bought":true,"interactable":false},[]]'
"$game" --headless --frames 640 --report --data-dir "$dir/d" --input "$2" >"$dir/first.json" 2>"$dir/first.log" ||
    fail "the buying run stopped"
expect_value "$dir/first.json" "$summary" "$want" "after buying"
expect_value "$dir/first.json" '[.labels.store.coins, .labels.store.rubies]' '["1000","350"]' "the store's balance texts"
[ "$(grep -c '^Adding 500 coins\.' "$dir/first.log")" -eq 2 ] || fail "not two grants of 500 coins"
"$game" --headless --frames 300 --report --data-dir "$dir/d" >"$dir/second.json" 2>/dev/null ||
    fail "the second start stopped"
expect_value "$dir/second.json" "$summary" "$want" "at the next start"
finish "$dir/first.log"
