#!/bin/sh
# Taps by scene path in a headless run of the real scene: a covered button is
# not clicked, a path that names nothing is one warning and the run goes on,
# and the uncovered button is clicked.
# usage: scripted_taps.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
head -n 7 "$2" >"$dir/covered.input" # up to the welcome's button: the covered tap only
"$1" --headless --frames 240 --report --data-dir "$dir/a" --input "$dir/covered.input" >"$dir/covered.json" 2>/dev/null ||
    fail "covered run"
expect_value "$dir/covered.json" .profile.rubies 0 "the covered Collect button was clicked"
"$1" --headless --frames 300 --report --data-dir "$dir/b" --input "$2" >"$dir/all.json" 2>"$dir/all.log" ||
    fail "the run stopped"
[ "$(lines "$dir/all.log" 'Canvas/NoSuchButton')" -eq 1 ] || fail "not one warning naming the path"
expect_value "$dir/all.json" .profile.rubies 100 "the uncovered Collect button was not clicked"
finish "$dir/covered.json" "$dir/all.json" "$dir/all.log"
