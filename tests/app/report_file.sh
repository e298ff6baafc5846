#!/bin/sh
# `--report FILE` writes the report that `--report` alone prints, and prints
# nothing on standard output; `--report` before another option still prints.
# usage: report_file.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
game="$1"
"$game" --headless --frames 120 --seed 3 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
    --data-dir "$dir/a" --report "$dir/report.json" >"$dir/a.out" 2>/dev/null || fail "the run with a report file failed"
"$game" --headless --frames 120 --seed 3 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z \
    --data-dir "$dir/b" --report >"$dir/b.out" 2>/dev/null || fail "the run with a printed report failed"
[ -s "$dir/a.out" ] && { fail "with a report file, standard output holds:"; head -5 "$dir/a.out"; }
cmp -s "$dir/b.out" "$dir/report.json" || { fail "the file differs from the printed report:"; diff "$dir/b.out" "$dir/report.json" | head; }
expect_value "$dir/report.json" .frames 120 "no report in the file"
"$game" --headless --frames 10 --report --data-dir "$dir/c" >"$dir/c.out" 2>/dev/null || fail "--report before --data-dir failed"
expect_value "$dir/c.out" .frames 10 "--report before another option printed no report"
finish
