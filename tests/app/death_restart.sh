#!/bin/sh
# A headless run that dies: the death screen opens with the run's score and
# books it, and a scripted tap on its restart button reloads the scene.
# The coin revive is tapped too, with the one coin of the run: not enough.
# usage: death_restart.sh DAYLILY RUN_INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
# The scripted run up to its fall (before frame 1300), then the restart button.
awk '$1 ~ /^#/ || $1 + 0 < 1300' "$2" >"$dir/die.input"
cp "$dir/die.input" "$dir/restart.input"
echo "1380 tap Death-Screen/BackgroundAnchor/Background/RightBackground/ReviveCoins" >>"$dir/die.input"
echo "1400 tap Death-Screen/BackgroundAnchor/Background/RightBackground/Restart" >>"$dir/restart.input"
run() { # NAME FRAMES INPUT
    "$DAYLILY" --headless --frames "$2" --seed 1 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
        --report --data-dir "$dir/$1" --input "$3" >"$dir/$1.json" 2>"$dir/$1.log" || { echo "FAIL: $1 run"; ok=1; }
}
DAYLILY=$1
run died 1390 "$dir/die.input"
grep -q '"opened": true' "$dir/died.json" || { echo "FAIL: the death screen did not open"; ok=1; }
grep -q '"scoreText": "Score: 0002"' "$dir/died.json" || { echo "FAIL: the score label"; ok=1; }
grep -q '"branch": "newBest"' "$dir/died.json" || { echo "FAIL: not booked as the day's best"; ok=1; }
grep -q '"DailyHighScore": "2"' "$dir/died.json" || { echo "FAIL: the day's best is not stored"; ok=1; }
grep -q '"DailyHighScoreDate": "01/01/2027"' "$dir/died.json" || { echo "FAIL: the best's date is not stored"; ok=1; }
# The day's best brings the run's ghost into the player's public data.
grep -A3 '"ghostUpload": {' "$dir/died.json" | grep -q '"key": "lastPlaythrough"' || { echo "FAIL: the ghost is not uploaded"; ok=1; }
grep -A3 '"ghostUpload": {' "$dir/died.json" | grep -q '"ok": true' || { echo "FAIL: the ghost upload did not succeed"; ok=1; }
grep -q '"sceneLoads": 1' "$dir/died.json" || { echo "FAIL: the scene reloaded without a restart"; ok=1; }
grep -q 'Not enough coins to revive!' "$dir/died.log" || { echo "FAIL: the coin revive's tap"; ok=1; }
grep -q '"own": true' "$dir/died.json" || { echo "FAIL: the day's list lacks the player's row"; ok=1; }
grep -q '"position": "# 1:"' "$dir/died.json" || { echo "FAIL: the player's rank is not shown"; ok=1; }
run restarted 1600 "$dir/restart.input"
grep -q '"sceneLoads": 2' "$dir/restarted.json" || { echo "FAIL: the restart did not reload the scene"; ok=1; }
grep -q '"deaths": 1' "$dir/restarted.json" || { echo "FAIL: the death is not counted once"; ok=1; }
grep -q '"xp": 2' "$dir/restarted.json" || { echo "FAIL: the new scene's profile lacks the run's experience"; ok=1; }
grep -q '"totalCollectedScore": "2"' "$dir/restarted.json" || { echo "FAIL: the experience is not stored"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/died.json" "$dir/restarted.json"
[ $ok -eq 0 ]
