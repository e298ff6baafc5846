#!/bin/sh
# Both programs name the build the same way, and a run's report names it too:
# the project's version, with the commit when built from a git checkout.
# usage: version.sh DAYLILY DAYLILYD PROJECT_VERSION
. "$(dirname "$0")/helpers.sh"
game=$("$1" --version) || fail "daylily --version failed"
server=$("$2" --version) || fail "daylilyd --version failed"
version=${game#daylily }
pattern=$(printf '%s' "$3" | sed 's/\./\\./g')'(\+[0-9a-f]{12}(\.modified)?)?'
echo "$game" | grep -Eqx "daylily $pattern" || fail "daylily --version gave '$game'"
[ "$server" = "daylilyd $version" ] || fail "daylilyd --version gave '$server', daylily '$game'"
"$1" --headless --frames 1 --report --data-dir "$dir/data" >"$dir/report.json" 2>/dev/null || fail "the run failed"
# The line itself: the version is the report's second line, as the golden run's check skips it.
grep -qxF "  \"version\": \"$version\"," "$dir/report.json" || fail "the report names no version $version"
expect_value "$dir/report.json" .version "\"$version\"" "the report's version"
finish "$dir/report.json"
