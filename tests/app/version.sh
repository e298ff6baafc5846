#!/bin/sh
# Both programs name the build the same way, and a run's report names it too:
# the project's version, with the commit when built from a git checkout.
# usage: version.sh DAYLILY DAYLILYD PROJECT_VERSION
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
failed=0
game=$("$1" --version) || { echo "FAIL: daylily --version failed"; failed=1; }
server=$("$2" --version) || { echo "FAIL: daylilyd --version failed"; failed=1; }
version=${game#daylily }
pattern=$(printf '%s' "$3" | sed 's/\./\\./g')'(\+[0-9a-f]{12}(\.modified)?)?'
echo "$game" | grep -Eqx "daylily $pattern" || { echo "FAIL: daylily --version gave '$game'"; failed=1; }
[ "$server" = "daylilyd $version" ] || { echo "FAIL: daylilyd --version gave '$server', daylily '$game'"; failed=1; }
"$1" --headless --frames 1 --report --data-dir "$dir/data" >"$dir/report.json" 2>/dev/null || { echo "FAIL: the run failed"; failed=1; }
grep -qxF "  \"version\": \"$version\"," "$dir/report.json" || { echo "FAIL: the report names no version $version:"; head -3 "$dir/report.json"; failed=1; }
exit $failed
