#!/bin/sh
# A scripted run on a fixed seed and server clock ends in the recorded report,
# byte for byte but for the build's version line.
# usage: scripted_run_golden.sh DAYLILY INPUT GOLDEN_REPORT
. "$(dirname "$0")/helpers.sh"
"$1" --headless --frames 1100 --seed 1 --server-time 2027-01-01T12:00:00Z --device-time 2027-01-01T12:00:00Z --report \
    --data-dir "$dir/data" --input "$2" >"$dir/report.json" 2>/dev/null || fail "the run failed"
grep -v '^  "version": ' "$dir/report.json" | diff "$3" - || fail "the report differs from $3"
finish
