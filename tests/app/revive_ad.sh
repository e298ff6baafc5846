#!/bin/sh
# The death screen's ad revive: a tap plays the test ad, and its completion
# revives the frog through the death screen, once.
# usage: revive_ad.sh DAYLILY RUN_INPUT
. "$(dirname "$0")/helpers.sh"
# The scripted run up to its fall (before frame 1300), then the ad revive, tapped twice.
awk '$1 ~ /^#/ || $1 + 0 < 1300' "$2" >"$dir/ad.input"
echo "1380 tap Death-Screen/BackgroundAnchor/Background/RightBackground/ReviveAd" >>"$dir/ad.input"
echo "1390 tap Death-Screen/BackgroundAnchor/Background/RightBackground/ReviveAd" >>"$dir/ad.input"
"$1" --headless --frames 1420 --seed 1 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
    --report --data-dir "$dir/data" --input "$dir/ad.input" >"$dir/run.json" 2>"$dir/run.log" || fail "run"
[ "$(lines "$dir/run.log" 'Rewarded ad completed.')" -eq 1 ] || fail "not one completed ad"
[ "$(lines "$dir/run.log" 'Revived with ad')" -eq 1 ] || fail "not revived once"
finish "$dir/run.log"
