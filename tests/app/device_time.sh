#!/bin/sh
# --device-time reaches what reads the device's date (the streak counter), and a
# value outside the grammar is one error line and exit status 2.
daylily="$1"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
export TZ=UTC0
"$daylily" --headless --frames 1 --data-dir "$dir" --device-time 2027-01-01T23:59:59Z >/dev/null 2>&1 || { echo "run failed"; exit 1; }
grep -A 2 '"LastOpenDate"' "$dir/prefs.json" | grep -q '"2027-01-01"' || { echo "streak date is not the device clock's"; cat "$dir/prefs.json"; exit 1; }
before=$(date -u -d tomorrow +%Y-%m-%d)
"$daylily" --headless --frames 1 --data-dir "$dir" --device-time +1d >/dev/null 2>&1 || { echo "offset run failed"; exit 1; }
after=$(date -u -d tomorrow +%Y-%m-%d) # the run may straddle midnight
grep -A 2 '"LastOpenDate"' "$dir/prefs.json" | grep -Eq "\"($before|$after)\"" || { echo "offset not applied"; cat "$dir/prefs.json"; exit 1; }
for bad in 2027-13-01T00:00:00Z +5x 90m yesterday; do
    "$daylily" --headless --frames 1 --data-dir "$dir" --device-time "$bad" >/dev/null 2>"$dir/err"
    status=$?
    [ $status -eq 2 ] || { echo "'$bad' gave status $status"; exit 1; }
    [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q -- "--device-time" "$dir/err" || { echo "'$bad':"; cat "$dir/err"; exit 1; }
done
