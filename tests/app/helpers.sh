# What the app tests share; each sources it first:  . "$(dirname "$0")/helpers.sh"
#
# - $dir: a fresh temporary folder of the test's own, removed when the test
#   ends, however it ends, with the daylilyd it started;
# - fail MESSAGE: a failed check, one line; the test goes on to name the others;
#   finish [FILE...]: exit status 1 after any failure, with the files shown;
# - expect / expect_value: checks on a report, read with jq;
# - start_daylilyd / stop_daylilyd: a server on a free port, and its address.

dir=$(mktemp -d "${TMPDIR:-/tmp}/daylily-app-XXXXXX") || exit 1
failed=0
server_pid=""
server_url=""

cleanup() {
    if [ -n "$server_pid" ]; then
        kill -9 "$server_pid" 2>/dev/null
        wait "$server_pid" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
# A test stopped from outside (ctest's timeout, Ctrl+C) cleans up too.
trap 'exit 130' INT TERM HUP

# fail MESSAGE...
fail() {
    echo "FAIL: $*"
    failed=1
}

# finish [FILE...]: ends the test; after a failure, shows the files named.
finish() {
    if [ "$failed" -ne 0 ]; then
        for file in "$@"; do
            [ -e "$file" ] || continue
            echo "--- $file"
            cat "$file"
        done
    fi
    exit "$failed"
}

# json FILE FILTER: the value FILTER (a jq filter) takes in FILE, compact.
json() {
    jq -c "$2" "$1" 2>&1
}

# expect_value FILE FILTER WANT MESSAGE: fails with MESSAGE unless FILTER gives WANT.
expect_value() {
    got=$(json "$1" "$2")
    [ "$got" = "$3" ] || fail "$4 ($2 gave $got, expected $3)"
}

# expect FILE FILTER MESSAGE: fails with MESSAGE unless FILTER gives true.
expect() {
    expect_value "$1" "$2" true "$3"
}

# lines FILE TEXT: how many lines of FILE hold TEXT (a fixed string).
lines() {
    grep -cF -- "$2" "$1"
}

# start_daylilyd DAYLILYD ARGS...: starts it on a free port of 127.0.0.1 with
# ARGS, and sets $server_url once it listens; its output goes to
# $dir/server.out and $dir/server.err. A server that does not come up ends the test.
start_daylilyd() {
    program="$1"
    shift
    "$program" --listen 127.0.0.1:0 "$@" >"$dir/server.out" 2>"$dir/server.err" &
    server_pid=$!
    i=0
    while ! grep -q "^daylilyd: listening on " "$dir/server.out" && [ $i -lt 300 ]; do
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.05
        i=$((i + 1))
    done
    server_url=$(sed -n 's/^daylilyd: listening on //p' "$dir/server.out")
    if [ -z "$server_url" ]; then
        echo "FAIL: daylilyd did not start:"
        cat "$dir/server.err"
        exit 1
    fi
}

# stop_daylilyd: asks the server to stop, as a service manager does; a server
# that ends with another status than 0 is a failure.
stop_daylilyd() {
    kill -TERM "$server_pid"
    wait "$server_pid"
    status=$?
    server_pid=""
    [ $status -eq 0 ] || { fail "daylilyd ended with status $status:"; cat "$dir/server.err"; }
}
