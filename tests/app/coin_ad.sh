#!/bin/sh
# The menu's coin ad: a watched ad pays 35 coins, stored, and the button
# counts down a day, also at the next start; a skipped one pays nothing.
# usage: coin_ad.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
"$1" --headless --frames 420 --seed 3 --report --data-dir "$dir/watched" --device-time 2027-01-01T10:00:00Z --input "$2" >"$dir/first.json" 2>/dev/null ||
    { echo "FAIL: first run"; ok=1; }
grep -q '"COIN": 35' "$dir/first.json" || { echo "FAIL: the 35 coins are not stored"; ok=1; }
grep -q '"text": "23:59:5[0-9]"' "$dir/first.json" || { echo "FAIL: no day-long countdown"; ok=1; }
grep -q '"NextAvailableTime"' "$dir/watched/prefs.json" || { echo "FAIL: the cool-down is not on the device"; ok=1; }
# Three hours later: 21 hours to go.
"$1" --headless --frames 120 --seed 3 --report --data-dir "$dir/watched" --device-time 2027-01-01T13:00:00Z \
    >"$dir/second.json" 2>/dev/null || { echo "FAIL: second run"; ok=1; }
tr -d '\n ' <"$dir/second.json" | grep -q '"coinButton":{"interactable":false,"text":"21:00:0' ||
    { echo "FAIL: the countdown is gone after a restart"; ok=1; }
"$1" --headless --frames 420 --seed 3 --report --data-dir "$dir/skipped" --input "$2" --faults 'Ads.Show=fail:skipped' \
    >"$dir/skipped.json" 2>/dev/null || { echo "FAIL: skipped run"; ok=1; }
grep -q '"COIN": 0' "$dir/skipped.json" || { echo "FAIL: a skipped ad paid"; ok=1; }
tr -d '\n ' <"$dir/skipped.json" | grep -q '"coinButton":{"interactable":false,"text":"WATCHAD"' ||
    { echo "FAIL: a skipped ad started the cool-down or left the button on"; ok=1; }
[ $ok -eq 0 ] || { cat "$dir/first.json" "$dir/second.json" "$dir/skipped.json"; }
[ $ok -eq 0 ]
