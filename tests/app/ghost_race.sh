#!/bin/sh
# Two players on one daylilyd race each other's ghosts: the first names
# itself "Rana" and dies with the day's best, which uploads its ghost; the
# second names itself "Toad", and at its next start the selection around its
# target finds the first player's record, which runs as a ghost named "Rana"
# from the second player's run start.
# usage: ghost_race.sh DAYLILYD DAYLILY RUN_INPUT NAME_INPUT JUMP_INPUT
. "$(dirname "$0")/helpers.sh"
game="$2"
start_daylilyd "$1" --data-dir "$dir/server" --server-time 2027-03-05T12:00:00Z
run() { # PLAYER NAME FRAMES INPUT
    "$game" --headless --frames "$3" --seed 1 --report --server "$server_url" --data-dir "$dir/$1" --input "$4" \
        >"$dir/$2.json" 2>"$dir/$2.log" || { fail "$2 run"; cat "$dir/$2.log"; }
}
# The scripted run up to its fall, with the name typed once the welcome popup has slid away.
{
    awk '$1 ~ /^#/ || $1 + 0 < 1300' "$3" | grep -v '^#'
    echo "230 tap NameSetCanvas/NameWindow/Window/NameField"
    echo "232 text Rana"
    echo "235 tap NameSetCanvas/NameWindow/Window/ConfirmButton"
} | sort -n -s -k1,1 >"$dir/rana.input"
run first rana 1390 "$dir/rana.input"
expect_value "$dir/rana.json" .deathScreen.branch '"newBest"' "the first player's run is not the day's best"
expect_value "$dir/rana.json" .ghostUpload.ok true "the first player's ghost is not uploaded"
sed 's/Sir Hops/Toad/' "$4" >"$dir/toad.input"
run second toad 400 "$dir/toad.input"
run second toad-again 900 "$5"
expect "$dir/toad-again.json" '.ghosts[0] | .name == "Rana" and .samples > 0 and .started == true' \
    "the first player's ghost does not run for the second"
grep -qF "Successfully fetched ghost data for player Rana on attempt 1." "$dir/toad-again.log" ||
    fail "no load of the first player's record"
stop_daylilyd
finish "$dir/rana.json" "$dir/toad-again.json" "$dir/toad-again.log"
