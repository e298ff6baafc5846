#!/usr/bin/env bash
# Runs a command beside a PostgreSQL and a Redis of its own, started here on
# unix sockets in a temporary folder and stopped (the folder removed) however
# the command ends, from Debian's packages (tools/install-deps.sh). The
# command finds them through the environment:
#   DAYLILY_TEST_POSTGRES  the socket folder; the superuser "daylily" signs in
#                          without a password, its database "postgres" is there
#   DAYLILY_TEST_REDIS     unix://PATH of Redis's socket
# PostgreSQL refuses to run as root: under root (as CI runs) its server runs
# as the user "nobody", which owns its folder. Nothing of it is written to be
# kept (fsync off, Redis saves nothing): a test kills a daylilyd, never these.
# DAYLILY_DURABLE_POSTGRES=1 keeps PostgreSQL's commits on disk instead, as a
# game's server keeps them (for measurements).
#
#   tests/support/with_postgres_and_redis.sh COMMAND [ARGS...]
set -euo pipefail

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] ||
    { echo "with_postgres_and_redis: no PostgreSQL under /usr/lib/postgresql (tools/install-deps.sh)" >&2; exit 2; }
command -v redis-server >/dev/null ||
    { echo "with_postgres_and_redis: no redis-server (tools/install-deps.sh)" >&2; exit 2; }

tmp="${TMPDIR:-/tmp}"
# Under root the server's user must reach the folder: a TMPDIR of root's own
# (under /root, say) it could not enter.
[ "$(id -u)" -eq 0 ] && ! setpriv --reuid=nobody --regid=nogroup --clear-groups -- test -x "$tmp" 2>/dev/null && tmp=/tmp
work=$(mktemp -d "$tmp/daylily-pg-redis.XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$work"
    as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
redis_pid=""
cleanup() {
    "${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -m immediate stop >/dev/null 2>&1 || true
    if [ -n "$redis_pid" ]; then kill "$redis_pid" 2>/dev/null || true; wait "$redis_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${as_owner[@]}" "$pg_bin/initdb" -D "$work/pg" -U daylily -A trust -E UTF8 --no-locale >"$work/initdb.log" 2>&1 ||
    { cat "$work/initdb.log" >&2; exit 1; }
pg_options="-k $work -c listen_addresses='' -c max_connections=300"
if [ "${DAYLILY_DURABLE_POSTGRES:-0}" != 1 ]; then
    pg_options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
fi
"${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/pg" -l "$work/pg.log" -w -t 60 -o "$pg_options" \
    start >/dev/null || { cat "$work/pg.log" >&2; exit 1; }

redis-server --port 0 --unixsocket "$work/redis.sock" --unixsocketperm 700 --save "" --appendonly no \
    --dir "$work" >"$work/redis.log" 2>&1 &
redis_pid=$!
for _ in $(seq 200); do [ -S "$work/redis.sock" ] && break; sleep 0.05; done
[ -S "$work/redis.sock" ] || { cat "$work/redis.log" >&2; exit 1; }

export DAYLILY_TEST_POSTGRES="$work"
export DAYLILY_TEST_REDIS="unix://$work/redis.sock"
status=0
"$@" || status=$?
exit "$status"
