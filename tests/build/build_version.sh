#!/bin/sh
# The version a build names: the project's version alone from sources outside
# git, also when they lie inside some other repository or git is missing; with
# the commit from a checkout, and ".modified" while a tracked file holds changes.
# usage: build_version.sh CMAKE SCRIPT TEMPLATE GIT
cmake="$1"
script="$2"
template="$3"
git="$4"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
failed=0
use_git="$git"

# expect SOURCE_DIR PATTERN: the version written for SOURCE_DIR matches the extended regex PATTERN.
expect() {
    "$cmake" -DVERSION=1.2.3 -DSOURCE_DIR="$1" -DGIT="$use_git" -DTEMPLATE="$template" -DOUTPUT="$dir/out.cpp" -P "$script" ||
        { echo "FAIL: the script failed for $1"; failed=1; return; }
    got=$(sed -n 's/.*return "\(.*\)";.*/\1/p' "$dir/out.cpp")
    echo "$got" | grep -Eqx "$2" || { echo "FAIL: $1 gave '$got', expected $2"; failed=1; }
}

mkdir "$dir/unpacked"
expect "$dir/unpacked" '1\.2\.3'

mkdir -p "$dir/repo/unpacked"
git_in() { "$git" -C "$dir/repo" -c user.name=t -c user.email=t@t -c init.defaultBranch=main "$@" >/dev/null 2>&1; }
git_in init || { echo "FAIL: git init"; exit 1; }
echo one >"$dir/repo/file"
git_in add file && git_in commit -m one || { echo "FAIL: git commit"; exit 1; }
commit=$("$git" -C "$dir/repo" rev-parse --short=12 HEAD)
expect "$dir/repo/unpacked" '1\.2\.3'
expect "$dir/repo" "1\\.2\\.3\\+$commit"
use_git=
expect "$dir/repo" '1\.2\.3'
use_git="$git"
echo two >"$dir/repo/file"
expect "$dir/repo" "1\\.2\\.3\\+$commit\\.modified"
echo new >"$dir/repo/untracked"
git_in checkout file
expect "$dir/repo" "1\\.2\\.3\\+$commit"
# The same version again leaves the file as it was, so nothing is compiled again.
touch -d '2000-01-01' "$dir/out.cpp"
expect "$dir/repo" "1\\.2\\.3\\+$commit"
[ "$(stat -c %Y "$dir/out.cpp")" = "$(date -d '2000-01-01' +%s)" ] || { echo "FAIL: an unchanged version rewrote the file"; failed=1; }
exit $failed
