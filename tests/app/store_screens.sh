#!/bin/sh
# The store screens in the real scene: the store button opens them, the header
# and tab buttons switch page and tab (the currency tab too, clear of the
# settings gear), the rewards page clears its alert, and the return button
# leaves the store through a reload at one press, though a sub-page of the
# player page was open before the switch.
# usage: store_screens.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
input="$2"
check() { # FRAMES EXPECTED-SCREENS EXPECTED-SCENE-LOADS
    "$game" --headless --frames "$1" --report --data-dir "$dir/$1" --input "$input" >"$dir/$1.json" 2>/dev/null ||
        { fail "the run of $1 frames stopped"; return; }
    expect_value "$dir/$1.json" '[.screens, .sceneLoads]' "[$2,$3]" "at frame $1"
}
check 440 '{"storeOpen":true,"page":0,"tab":0,"rewardAlert":true}' 1
check 476 '{"storeOpen":true,"page":1,"tab":1,"rewardAlert":true}' 1
check 486 '{"storeOpen":true,"page":1,"tab":3,"rewardAlert":true}' 1
check 495 '{"storeOpen":true,"page":2,"tab":0,"rewardAlert":false}' 1
check 700 '{"storeOpen":false,"page":0,"tab":0,"rewardAlert":false}' 2
finish
