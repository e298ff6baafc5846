#!/bin/sh
# An installed copy (cmake --install) runs headless from any folder, on the data
# installed beside it, and comes with the README.
# usage: installed_copy.sh CMAKE BUILD_DIR
. "$(dirname "$0")/helpers.sh"
cmake="$1"
build="$2"
"$cmake" --install "$build" --prefix "$dir/prefix" >/dev/null || { fail "install failed"; finish; }
[ -x "$dir/prefix/bin/daylily" ] && [ -d "$dir/prefix/share/daylily/assets" ] && [ -d "$dir/prefix/share/daylily/content/scenes" ] ||
    { fail "install layout:"; find "$dir/prefix" -maxdepth 3; }
[ ! -e "$dir/prefix/share/daylily/content/test" ] || fail "test content was installed"
[ -f "$dir/prefix/share/doc/daylily/README.md" ] && [ -f "$dir/prefix/share/doc/daylily/docs/screenshot-game.png" ] ||
    { fail "the README or its picture was not installed:"; find "$dir/prefix/share" -maxdepth 3; }
mkdir "$dir/elsewhere" && cd "$dir/elsewhere" || exit 1
"$dir/prefix/bin/daylily" --headless --frames 60 --report --data-dir "$dir/data" >report.json 2>err.txt ||
    { fail "the installed program failed:"; cat err.txt; }
expect_value report.json .frames 60 "the installed program's report"
finish report.json
