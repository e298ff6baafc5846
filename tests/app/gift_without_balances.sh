#!/bin/sh
# A gift collected while the balances cannot be loaded is not stored over the
# unknown balance, and is offered again: the next start, with the economy
# back, grants it and the backend holds it.
# usage: gift_without_balances.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
"$1" --headless --frames 300 --seed 3 --report --data-dir "$dir" --faults 'Economy.GetBalances=fail:failure' \
    --input "$2" >"$dir/first.json" 2>"$dir/first.log" || { echo "FAIL: first run"; ok=1; }
grep -q '"balancesLoaded": false' "$dir/first.json" || { echo "FAIL: balances reported as loaded"; ok=1; }
grep -q '"RUBY": 0' "$dir/first.json" || { echo "FAIL: rubies stored without a loaded balance"; ok=1; }
grep -q "is not saved" "$dir/first.log" || { echo "FAIL: the refused save is not logged"; ok=1; }
grep -q '"PreOrderBonusCollected"' "$dir/prefs.json" && { echo "FAIL: the gift counts as collected"; ok=1; }
"$1" --headless --frames 300 --seed 3 --report --data-dir "$dir" --input "$2" >"$dir/second.json" 2>/dev/null ||
    { echo "FAIL: second run"; ok=1; }
grep -q '"balancesLoaded": true' "$dir/second.json" || { echo "FAIL: balances not loaded"; ok=1; }
grep -q '"rubies": 100' "$dir/second.json" || { echo "FAIL: the gift's rubies are not in the profile"; ok=1; }
grep -q '"RUBY": 100' "$dir/second.json" || { echo "FAIL: the gift's rubies are not stored"; ok=1; }
[ $ok -eq 0 ] || { cat "$dir/first.json" "$dir/second.json"; }
[ $ok -eq 0 ]
