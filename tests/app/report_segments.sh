#!/bin/sh
# The report lists the placed segments in order ({"index", "template", "end": [x, y]})
# and counts the launches; the same seed and input give the same report again.
# usage: report_segments.sh DAYLILY INPUT
. "$(dirname "$0")/helpers.sh"
game="$1"
input="$2"
for n in 1 2; do
    # The server clock is pinned: the report shows the countdown to its midnight.
    "$game" --headless --frames 300 --seed 3 --server-time 2027-01-01T12:00:00Z --report --data-dir "$dir/data$n" --input "$input" \
        >"$dir/report$n.json" 2>/dev/null || fail "run $n failed"
done
cmp -s "$dir/report1.json" "$dir/report2.json" || { fail "two runs differ"; diff "$dir/report1.json" "$dir/report2.json"; }
# Read with Python's own parser, which tells 6.0 (a float, as written) from 6.
python3 - "$dir/report1.json" <<'PY' || fail "the segments or the jumps"
import json, sys
report = json.load(open(sys.argv[1]))
segments = report["segments"]
assert isinstance(segments, list) and len(segments) >= 5, segments
for i, s in enumerate(segments):
    assert list(s) == ["index", "template", "end"], s
    assert s["index"] == i, s
    assert isinstance(s["template"], str) and s["template"], s
    assert len(s["end"]) == 2 and all(isinstance(v, float) for v in s["end"]), s
assert segments[0]["template"].startswith("Start"), segments[0]
xs = [s["end"][0] for s in segments]
assert xs == sorted(xs), "the chain runs to the right"
assert report["jumps"] == 1, report["jumps"]
PY
finish
