#!/bin/sh
# Runs one test program twice at the same time on the same tests, both under
# one temporary folder of their own, as two build folders or ctest -j run them
# on one machine: both copies must pass, and together they must leave nothing
# behind in that folder.
# usage: run_twice_at_once.sh PROGRAM GTEST_FILTER [REPEAT]
program="$1"
filter="$2"
repeat="${3:-1}"
shared=$(mktemp -d) || exit 1
trap 'rm -rf "$shared"' EXIT
mkdir "$shared/tmp" || exit 1

run() {
    TMPDIR="$shared/tmp" "$program" --gtest_filter="$filter" --gtest_repeat="$repeat" >"$shared/$1.out" 2>&1
}
run first &
first=$!
run second &
second=$!
failed=0
wait $first || { echo "FAIL: the first copy failed:"; grep -E '^\[  FAILED|Failure|error' "$shared/first.out" | head -40; failed=1; }
wait $second || { echo "FAIL: the second copy failed:"; grep -E '^\[  FAILED|Failure|error' "$shared/second.out" | head -40; failed=1; }
if ! grep -q '^\[  PASSED  \] [1-9]' "$shared/first.out"; then
    echo "FAIL: the filter $filter ran no test"
    failed=1
fi
left=$(ls -A "$shared/tmp")
if [ -n "$left" ]; then
    echo "FAIL: the tests left behind in the temporary folder:"
    ls -lA "$shared/tmp"
    failed=1
fi
exit $failed
