#!/bin/sh
# A first start headless: the name window opens, a typed name is confirmed,
# the service holds it with its "#" suffix and the window closes; the next
# start finds the name, opens no window and loads the ghosts.
# usage: first_name.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
"$game" --headless --frames 100 --report --data-dir "$dir/d" >"$dir/before.json" 2>/dev/null || fail "first run"
expect_value "$dir/before.json" .name '{"service":null,"windowOpen":true}' "the name window is not open on a first start"
"$game" --headless --frames 400 --report --data-dir "$dir/d" --input "$2" >"$dir/named.json" 2>"$dir/named.log" ||
    fail "naming run"
expect "$dir/named.json" '.name | (.service | test("^Sir Hops#[0-9]{4}$")) and .windowOpen == false' \
    "the typed name is not the service's"
grep -qF "Player display name set to: Sir Hops" "$dir/named.log" || fail "no line for the name"
expect_value "$dir/named.json" '.lists.menu[0] | [.place, .name, .score, .own]' '[1,"Sir Hops",0,true]' \
    "the menu's list does not show the player's entry"
"$game" --headless --frames 300 --report --data-dir "$dir/d" >"$dir/again.json" 2>"$dir/again.log" || fail "next run"
expect_value "$dir/again.json" .name "$(json "$dir/named.json" .name)" "the next start lost the name or opened the window"
grep -qF "Successfully fetched scores around target on attempt 1." "$dir/again.log" || fail "the next start chose no ghosts"
finish "$dir/before.json" "$dir/named.json" "$dir/named.log" "$dir/again.json"
