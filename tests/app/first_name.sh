#!/bin/sh
# A first start headless: the name window opens, a typed name is confirmed,
# the service holds it with its "#" suffix and the window closes; the next
# start finds the name, opens no window and loads the ghosts.
# usage: first_name.sh DAYLILY INPUT
# (Spaces are squeezed out of the reports before matching.)
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
"$1" --headless --frames 100 --report --data-dir "$dir/d" >"$dir/before.json" 2>/dev/null || { echo "FAIL: first run"; ok=1; }
tr -d ' \n' <"$dir/before.json" | grep -q '"name":{"service":null,"windowOpen":true}' ||
    { echo "FAIL: the name window is not open on a first start"; ok=1; }
"$1" --headless --frames 400 --report --data-dir "$dir/d" --input "$2" >"$dir/named.json" 2>"$dir/named.log" ||
    { echo "FAIL: naming run"; ok=1; }
tr -d ' \n' <"$dir/named.json" | grep -Eq '"name":\{"service":"SirHops#[0-9]{4}","windowOpen":false\}' ||
    { echo "FAIL: the typed name is not the service's"; ok=1; }
grep -q "Player display name set to: Sir Hops" "$dir/named.log" || { echo "FAIL: no line for the name"; ok=1; }
tr -d ' \n' <"$dir/named.json" | grep -q '"menu":\[{"place":1,"name":"SirHops","score":0,"own":true' ||
    { echo "FAIL: the menu's list does not show the player's entry"; ok=1; }
"$1" --headless --frames 300 --report --data-dir "$dir/d" >"$dir/again.json" 2>"$dir/again.log" || { echo "FAIL: next run"; ok=1; }
tr -d ' \n' <"$dir/again.json" | grep -Eq '"name":\{"service":"SirHops#[0-9]{4}","windowOpen":false\}' ||
    { echo "FAIL: the next start lost the name or opened the window"; ok=1; }
grep -q "Successfully fetched scores around target on attempt 1." "$dir/again.log" ||
    { echo "FAIL: the next start chose no ghosts"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/before.json" "$dir/named.json" "$dir/named.log" "$dir/again.json"
[ $ok -eq 0 ]
