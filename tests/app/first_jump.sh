#!/bin/sh
# The game as a player starts it: the first jump out of the home, scripted,
# starts the run and scores on the first platform.
# usage: first_jump.sh DAYLILY FIRST_JUMP_INPUT
. "$(dirname "$0")/helpers.sh"
"$1" --headless --frames 600 --seed 3 --report --data-dir "$dir/data" --input "$2" >"$dir/report.json" 2>/dev/null ||
    fail "the run failed"
expect_value "$dir/report.json" .runStarted true "the run did not start"
expect "$dir/report.json" '.score >= 1' "no score on the first platform"
finish "$dir/report.json"
