#!/bin/sh
# A damaged embedded backend file is moved aside (kept, named in one line) and
# the game starts on a fresh one; a backend held by another copy of the game
# stays a clear error.
# usage: damaged_backend.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
game="$1"

# A data folder whose backend file was spoiled HOW: garbage or truncated.
for how in garbage truncate; do
    data="$dir/$how"
    "$game" --headless --frames 30 --data-dir "$data" >/dev/null 2>&1 || fail "$how: first start failed"
    file="$data/backend/backend.sqlite3"
    if [ "$how" = garbage ]; then
        head -c 20000 /dev/urandom >"$file"
    else
        truncate -s 3000 "$file"
    fi
    cp "$file" "$dir/$how.bytes"
    "$game" --headless --frames 60 --offline --data-dir "$data" >"$dir/out" 2>"$dir/err"
    [ $? -eq 0 ] || { fail "$how: the game did not start"; cat "$dir/err"; }
    kept=$(ls "$data/backend" | grep '^backend.sqlite3.damaged-' | grep -v -- '-wal$\|-shm$')
    [ -n "$kept" ] || fail "$how: the damaged file was not kept"
    [ -n "$kept" ] && { cmp -s "$data/backend/$kept" "$dir/$how.bytes" || fail "$how: the kept file differs"; }
    [ "$(lines "$dir/err" 'embedded backend was damaged')" -eq 1 ] || fail "$how: no one-line notice"
    grep -q "$kept" "$dir/err" || fail "$how: the notice does not name the kept file"
    # The fresh backend works: the next start signs in without a notice.
    "$game" --headless --frames 60 --data-dir "$data" >"$dir/out" 2>"$dir/err"
    grep -q "Signed in anonymously" "$dir/err" || fail "$how: no sign-in on the fresh backend"
    grep -q "damaged" "$dir/err" && fail "$how: the fresh backend was taken for damaged"
done

# Locked by another copy: an error, and nothing is moved.
data="$dir/locked"
# Long enough to outlast the second start's wait for the lock; it is killed below.
"$game" --headless --frames 10000000 --data-dir "$data" >/dev/null 2>"$dir/other.err" &
other=$!
# Once it has signed in, it holds the backend.
i=0
while ! grep -q "Signed in anonymously" "$dir/other.err" && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
"$game" --headless --frames 5 --data-dir "$data" >"$dir/out" 2>"$dir/err"
status=$?
kill $other 2>/dev/null
wait $other 2>/dev/null
[ $status -eq 2 ] || fail "locked: exit status $status, not 2"
grep -q "cannot open the embedded backend: database is locked" "$dir/err" || { fail "locked: no clear error"; cat "$dir/err"; }
ls "$data/backend" | grep -q damaged && fail "locked: a sound database was moved aside"
finish
