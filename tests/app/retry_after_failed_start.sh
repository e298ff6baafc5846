#!/bin/sh
# One failed request at start-up costs one retry, not the game: after the
# error popup's OK the game signs in, the run starts and scores, and no popup
# is left open.
# usage: retry_after_failed_start.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$1" --headless --frames 900 --seed 3 --report --data-dir "$dir" --faults '*=fail:request*1' --input "$2" \
    >"$dir/report.json" 2>"$dir/log.txt"
status=$?
ok=0
grep -q "Signed in anonymously" "$dir/log.txt" || { echo "FAIL: never signed in"; ok=1; }
grep -q '"runStarted": true' "$dir/report.json" || { echo "FAIL: the run did not start"; ok=1; }
grep -Eq '"score": [1-9]' "$dir/report.json" || { echo "FAIL: no score"; ok=1; }
grep -q '"popup": null' "$dir/report.json" || { echo "FAIL: a popup is left open"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/report.json"
[ $status -eq 0 ] && [ $ok -eq 0 ]
