#!/bin/sh
# Bad command lines: each gives exit status 2 and one error line naming the problem.
# usage: command_line_errors.sh DAYLILY
. "$(dirname "$0")/helpers.sh"
game="$1"
mkdir "$dir/folder"

# expect_error EXPECTED_TEXT ARGS...
expect_error() {
    want="$1"
    shift
    "$game" "$@" >"$dir/out" 2>"$dir/err"
    status=$?
    count=$(wc -l <"$dir/err")
    if [ "$status" -ne 2 ] || [ "$count" -ne 1 ] || ! grep -qF -- "$want" "$dir/err"; then
        fail "daylily $* -> status $status, $count error line(s):"
        cat "$dir/err"
    fi
}

expect_error "$dir/folder: is not a regular file" --headless --frames 1 --data-dir "$dir/data" --input "$dir/folder"
expect_error "$dir/missing.input: cannot be read" --headless --frames 1 --data-dir "$dir/data" --input "$dir/missing.input"
expect_error "--review-flow must be opens, request-fails or launch-fails" --review-flow sometimes --headless --frames 1 --data-dir "$dir/data"
expect_error "--notification-permission must be grant, deny or deny-always" --notification-permission yes --headless --frames 1 --data-dir "$dir/data"
expect_error "--server: the server URL must start with http://" --server 127.0.0.1:7420 --headless --frames 1 --data-dir "$dir/data"
expect_error "daylilyd's with its own --server-time" --server http://127.0.0.1:1 --server-time +1d --headless --frames 1 --data-dir "$dir/data"
expect_error "--provider-keys goes with --server" --provider-keys "$dir/secrets.json" --headless --frames 1 --data-dir "$dir/data"
printf '{"sessionSigningKey": "s-key-0123", "googlePlayGamesKey": "g-key-0123", "appleKey": "a-key-0123"}' >"$dir/open-secrets.json"
chmod 644 "$dir/open-secrets.json"
expect_error "--provider-keys: " --server http://127.0.0.1:1 --provider-keys "$dir/open-secrets.json" --headless --frames 1 --data-dir "$dir/data"
# A server's whole secrets file is no provider keys file: a game never holds the session key.
printf '{"sessionSigningKey": "s-key-0123", "googlePlayGamesKey": "g-key-0123", "appleKey": "a-key-0123"}' >"$dir/whole-secrets.json"
chmod 600 "$dir/whole-secrets.json"
expect_error "holds the server's session signing key" --server http://127.0.0.1:1 --provider-keys "$dir/whole-secrets.json" --headless --frames 1 --data-dir "$dir/data"
# A file written at the end goes into a folder that exists; none is made on the way.
expect_error "--screenshot: the folder $dir/no-such does not exist" --screenshot "$dir/no-such/shot.png" --frames 1 --data-dir "$dir/data"
expect_error "--report: the folder $dir/no-such does not exist" --headless --frames 1 --report "$dir/no-such/report.json" --data-dir "$dir/data"
expect_error "--report: $dir/folder is a folder" --headless --frames 1 --report "$dir/folder" --data-dir "$dir/data"
[ -e "$dir/no-such" ] && fail "a missing output folder was made"

# A script saved with a byte-order mark runs like one without.
printf '\357\273\2771 press 540 720 mouse\n2 release 540 720 mouse\n' >"$dir/bom.input"
if ! "$game" --headless --frames 3 --data-dir "$dir/data" --input "$dir/bom.input" >/dev/null 2>"$dir/err"; then
    fail "a script with a byte-order mark was refused:"
    cat "$dir/err"
fi

# The help gives every form --server-time takes.
"$game" --help >"$dir/help"
for form in "YYYY-MM-DDTHH:MM:SS" "+HH:MM" "s, m, h or d" "real"; do
    grep -qF -- "$form" "$dir/help" || fail "--help does not show the --server-time form '$form'"
done
finish
