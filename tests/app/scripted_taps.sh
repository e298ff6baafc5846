#!/bin/sh
# Taps by scene path in a headless run of the real scene: a covered button is
# not clicked, a path that names nothing is one warning and the run goes on,
# and the uncovered button is clicked.
# usage: scripted_taps.sh DAYLILY INPUT
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
ok=0
head -n 7 "$2" >"$dir/covered.input" # up to the welcome's button: the covered tap only
"$1" --headless --frames 240 --report --data-dir "$dir/a" --input "$dir/covered.input" >"$dir/covered.json" 2>/dev/null ||
    { echo "FAIL: covered run"; ok=1; }
grep -q '"rubies": 0' "$dir/covered.json" || { echo "FAIL: the covered Collect button was clicked"; ok=1; }
"$1" --headless --frames 300 --report --data-dir "$dir/b" --input "$2" >"$dir/all.json" 2>"$dir/all.log" ||
    { echo "FAIL: the run stopped"; ok=1; }
[ "$(grep -c 'Canvas/NoSuchButton' "$dir/all.log")" -eq 1 ] || { echo "FAIL: not one warning naming the path"; ok=1; }
grep -q '"rubies": 100' "$dir/all.json" || { echo "FAIL: the uncovered Collect button was not clicked"; ok=1; }
[ $ok -eq 0 ] || cat "$dir/covered.json" "$dir/all.json" "$dir/all.log"
[ $ok -eq 0 ]
