#!/bin/sh
# Real-money products in the real scene, on the simulated store: a coin pack
# bought on the currency tab pays its coins once, the welcome bundle pays once
# and its button stays disabled, also at the next start.
# usage: store_purchases.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
summary() { # REPORT -> coins rubies welcome-bundle pending price-of-500-coins
    python3 -c 'import json,sys
j=json.load(open(sys.argv[1])); p=j["profile"]; w=j["iap"]["bundles"]["welcome"]
print(p["coins"], p["rubies"], json.dumps(w, sort_keys=True), j["iap"]["pending"])' "$1"
}
"$1" --headless --frames 640 --report --data-dir "$dir/d" --input "$2" >"$dir/first.json" 2>"$dir/first.log" ||
    { echo "FAIL: the buying run stopped"; ok=1; }
# 100 starting rubies; 500 coins from the pack, 500 coins and 250 rubies from the bundle.
got=$(summary "$dir/first.json")
want='1000 350 {"bought": true, "interactable": false} []'
[ "$got" = "$want" ] || { echo "FAIL: after buying got $got, expected $want"; ok=1; }
[ "$(grep -c '^Adding 500 coins.' "$dir/first.log")" = 2 ] || { echo "FAIL: not two grants of 500 coins"; ok=1; }
"$1" --headless --frames 300 --report --data-dir "$dir/d" >"$dir/second.json" 2>/dev/null ||
    { echo "FAIL: the second start stopped"; ok=1; }
got=$(summary "$dir/second.json")
[ "$got" = "$want" ] || { echo "FAIL: at the next start got $got, expected $want"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/first.log"
[ $ok -eq 0 ]
