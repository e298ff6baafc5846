#!/bin/sh
# An installed copy (cmake --install) runs headless from any folder, on the data
# installed beside it, and comes with the README.
cmake="$1"
build="$2"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$cmake" --install "$build" --prefix "$dir/prefix" >/dev/null || { echo "install failed"; exit 1; }
[ -x "$dir/prefix/bin/daylily" ] && [ -d "$dir/prefix/share/daylily/assets" ] && [ -d "$dir/prefix/share/daylily/content/scenes" ] \
    || { echo "install layout:"; find "$dir/prefix" -maxdepth 3; exit 1; }
[ ! -e "$dir/prefix/share/daylily/content/test" ] || { echo "test content was installed"; exit 1; }
[ -f "$dir/prefix/share/doc/daylily/README.md" ] && [ -f "$dir/prefix/share/doc/daylily/docs/screenshot-game.png" ] \
    || { echo "the README or its picture was not installed:"; find "$dir/prefix/share" -maxdepth 3; exit 1; }
mkdir "$dir/elsewhere" && cd "$dir/elsewhere" || exit 1
"$dir/prefix/bin/daylily" --headless --frames 60 --report --data-dir "$dir/data" >report.json 2>err.txt \
    || { echo "the installed program failed:"; cat err.txt; exit 1; }
grep -q '"frames": 60' report.json || { cat report.json; exit 1; }
