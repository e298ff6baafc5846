#!/bin/sh
# A headless run that dies: the death screen opens with the run's score and
# books it, and a scripted tap on its restart button reloads the scene.
# The coin revive is tapped too, with the one coin of the run: not enough.
# usage: death_restart.sh DAYLILY RUN_INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
# The scripted run up to its fall (before frame 1300), then the restart button.
awk '$1 ~ /^#/ || $1 + 0 < 1300' "$2" >"$dir/die.input"
cp "$dir/die.input" "$dir/restart.input"
echo "1380 tap Death-Screen/BackgroundAnchor/Background/RightBackground/ReviveCoins" >>"$dir/die.input"
echo "1400 tap Death-Screen/BackgroundAnchor/Background/RightBackground/Restart" >>"$dir/restart.input"
run() { # NAME FRAMES INPUT
    "$game" --headless --frames "$2" --seed 1 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
        --report --data-dir "$dir/$1" --input "$3" >"$dir/$1.json" 2>"$dir/$1.log" || fail "$1 run"
}
run died 1390 "$dir/die.input"
expect_value "$dir/died.json" .deathScreen.opened true "the death screen did not open"
expect_value "$dir/died.json" .deathScreen.scoreText '"Score: 0002"' "the score label"
expect_value "$dir/died.json" .deathScreen.branch '"newBest"' "not booked as the day's best"
expect_value "$dir/died.json" .saved.DailyHighScore '"2"' "the day's best is not stored"
expect_value "$dir/died.json" .saved.DailyHighScoreDate '"01/01/2027"' "the best's date is not stored"
# The day's best brings the run's ghost into the player's public data.
expect_value "$dir/died.json" .ghostUpload.key '"lastPlaythrough"' "the ghost is not uploaded"
expect_value "$dir/died.json" .ghostUpload.ok true "the ghost upload did not succeed"
expect_value "$dir/died.json" .sceneLoads 1 "the scene reloaded without a restart"
grep -qF 'Not enough coins to revive!' "$dir/died.log" || fail "the coin revive's tap"
expect_value "$dir/died.json" '[.lists.death[] | select(.own) | .score]' '[2]' "the day's list lacks the player's row"
expect_value "$dir/died.json" .lists.rankPanel.death.position '"# 1:"' "the player's rank is not shown"
run restarted 1600 "$dir/restart.input"
expect_value "$dir/restarted.json" .sceneLoads 2 "the restart did not reload the scene"
expect_value "$dir/restarted.json" .deaths 1 "the death is not counted once"
expect_value "$dir/restarted.json" .profile.xp 2 "the new scene's profile lacks the run's experience"
expect_value "$dir/restarted.json" .saved.totalCollectedScore '"2"' "the experience is not stored"
finish "$dir/died.json" "$dir/restarted.json"
