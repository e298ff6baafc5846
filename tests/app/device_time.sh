#!/bin/sh
# --device-time reaches what reads the device's date (the streak counter), and a
# value outside the grammar is one error line and exit status 2.
# usage: device_time.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
game="$1"
export TZ=UTC0
"$game" --headless --frames 1 --data-dir "$dir" --device-time 2027-01-01T23:59:59Z >/dev/null 2>&1 || fail "run failed"
expect_value "$dir/prefs.json" .LastOpenDate.value '"2027-01-01"' "the streak date is not the device clock's"
before=$(date -u -d tomorrow +%Y-%m-%d)
"$game" --headless --frames 1 --data-dir "$dir" --device-time +1d >/dev/null 2>&1 || fail "offset run failed"
after=$(date -u -d tomorrow +%Y-%m-%d) # the run may straddle midnight
expect "$dir/prefs.json" ".LastOpenDate.value | IN(\"$before\", \"$after\")" "the offset is not applied"
for bad in 2027-13-01T00:00:00Z +5x 90m yesterday; do
    "$game" --headless --frames 1 --data-dir "$dir" --device-time "$bad" >/dev/null 2>"$dir/err"
    status=$?
    [ $status -eq 2 ] || fail "'$bad' gave status $status"
    [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q -- "--device-time" "$dir/err" || { fail "'$bad':"; cat "$dir/err"; }
done
finish "$dir/prefs.json"
