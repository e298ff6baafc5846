#!/bin/sh
# `--report FILE` writes the report that `--report` alone prints, and prints
# nothing on standard output; `--report` before another option still prints.
# usage: report_file.sh DAYLILY
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
failed=0
game="$1"
"$game" --headless --frames 120 --seed 3 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
    --data-dir "$dir/a" --report "$dir/report.json" >"$dir/a.out" 2>/dev/null || { echo "FAIL: the run with a report file failed"; failed=1; }
"$game" --headless --frames 120 --seed 3 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
    --data-dir "$dir/b" --report >"$dir/b.out" 2>/dev/null || { echo "FAIL: the run with a printed report failed"; failed=1; }
[ -s "$dir/a.out" ] && { echo "FAIL: with a report file, standard output holds:"; head -5 "$dir/a.out"; failed=1; }
diff "$dir/b.out" "$dir/report.json" >/dev/null || { echo "FAIL: the file differs from the printed report:"; diff "$dir/b.out" "$dir/report.json" | head; failed=1; }
grep -q '"frames": 120' "$dir/report.json" || { echo "FAIL: no report in the file"; failed=1; }
"$game" --headless --frames 10 --report --data-dir "$dir/c" >"$dir/c.out" 2>/dev/null || { echo "FAIL: --report before --data-dir failed"; failed=1; }
grep -q '"frames": 10' "$dir/c.out" || { echo "FAIL: --report before another option printed no report"; failed=1; }
exit $failed
