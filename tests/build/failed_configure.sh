#!/bin/sh
# `make build` after a first configure that failed configures again instead of
# building nothing; once configured, it only builds. A stand-in cmake records
# what make asks of it, so no project is configured or built here.
# usage: failed_configure.sh SOURCE_DIR
source_dir="$1"
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
cat >"$dir/bin/cmake" <<'STANDIN'
#!/bin/sh
# -S SRC -B BUILD ...: a configure; --build BUILD ...: a build.
if [ "$1" = "--build" ]; then
    echo build >>"$STANDIN_LOG"
    [ -f "$2/build.ninja" ] || [ -f "$2/Makefile" ] || { echo "ninja: error: loading 'build.ninja'"; exit 1; }
    exit 0
fi
build="$4"
mkdir -p "$build/CMakeFiles"
echo "CMAKE_GENERATOR:INTERNAL=Unix Makefiles" >"$build/CMakeCache.txt"
echo configure >>"$STANDIN_LOG"
if [ -f "$STANDIN_FAIL" ]; then
    echo "CMake Error: a package is missing"
    exit 1
fi
: >"$build/build.ninja"
: >"$build/Makefile"
STANDIN
chmod +x "$dir/bin/cmake"
export STANDIN_LOG="$dir/log" STANDIN_FAIL="$dir/fail"
failed=0

# step EXPECTED_STATUS EXPECTED_CALLS: one `make build`, and what it asked of cmake.
step() {
    : >"$STANDIN_LOG"
    PATH="$dir/bin:$PATH" make -s -C "$source_dir" build BUILD="$dir/build" JOBS=1 >"$dir/out" 2>&1
    status=$?
    calls=$(tr '\n' ' ' <"$STANDIN_LOG")
    if [ "$status" -ne "$1" ] || [ "$calls" != "$2" ]; then
        echo "FAIL: make build gave status $status (expected $1), called cmake for: $calls(expected $2)"
        cat "$dir/out"
        failed=1
    fi
}

touch "$STANDIN_FAIL"
step 2 "configure "       # the first configure fails
rm "$STANDIN_FAIL"
step 0 "configure build " # the next make configures again, then builds
step 0 "build "           # configured: only the build
exit $failed
