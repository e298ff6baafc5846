#!/bin/sh
# One failed request at start-up costs one retry, not the game: after the
# error popup's OK the game signs in, the run starts and scores, and no popup
# is left open.
# usage: retry_after_failed_start.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
"$1" --headless --frames 900 --seed 3 --report --data-dir "$dir" --faults '*=fail:request*1' --input "$2" \
    >"$dir/report.json" 2>"$dir/log.txt" || fail "the run failed"
grep -qF "Signed in anonymously" "$dir/log.txt" || fail "never signed in"
expect_value "$dir/report.json" .runStarted true "the run did not start"
expect "$dir/report.json" '.score >= 1' "no score"
expect_value "$dir/report.json" .popup null "a popup is left open"
finish "$dir/report.json"
