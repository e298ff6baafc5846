#!/bin/sh
# The store screens in the real scene: the store button opens them, the header
# and tab buttons switch page and tab (the currency tab too, clear of the
# settings gear), the rewards page clears its alert, and
# the return button leaves the store through a reload.
# usage: store_screens.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
check() { # FRAMES EXPECTED-SCREENS EXPECTED-SCENE-LOADS
    "$1" --headless --frames "$2" --report --data-dir "$dir/$2" --input "$input" >"$dir/$2.json" 2>/dev/null ||
        { echo "FAIL: the run of $2 frames stopped"; ok=1; return; }
    got=$(python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); print(json.dumps(j["screens"], sort_keys=True), j["sceneLoads"])' "$dir/$2.json")
    [ "$got" = "$3 $4" ] || { echo "FAIL at frame $2: got $got, expected $3 $4"; ok=1; }
}
input=$2
check "$1" 440 '{"page": 0, "rewardAlert": true, "storeOpen": true, "tab": 0}' 1
check "$1" 476 '{"page": 1, "rewardAlert": true, "storeOpen": true, "tab": 1}' 1
check "$1" 486 '{"page": 1, "rewardAlert": true, "storeOpen": true, "tab": 3}' 1
check "$1" 495 '{"page": 2, "rewardAlert": false, "storeOpen": true, "tab": 0}' 1
check "$1" 700 '{"page": 0, "rewardAlert": false, "storeOpen": false, "tab": 0}' 2
[ $ok -eq 0 ]
