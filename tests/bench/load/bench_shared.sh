#!/usr/bin/env bash
# daylilyd on one PostgreSQL and one Redis at 1, 2 and 4 processes, next to
# one process on the embedded SQLite file, side by side in one run: posts per
# second and latency to a board of ENTRIES (default 1,000,000) entries, then
# top-100, rank and 100-around reads (then rank and 100-around at one
# connection, as one player's latency), the load spread over the processes' addresses
# by daylilyd_load. Each process gets THREADS (default 8) threads and
# CONNECTIONS (default 8) of the load's connections; SECONDS_EACH (default 10)
# is the length of each run. PostgreSQL and Redis are started for the run
# (tests/support/with_postgres_and_redis.sh), PostgreSQL's commits on disk as a
# server's are. Prints the machine's cores and load average with every figure.
#
#   tests/bench/load/bench_shared.sh [BUILD]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DAYLILY_TEST_POSTGRES:-}" ]; then
    DAYLILY_DURABLE_POSTGRES=1 exec bash "$here/../../support/with_postgres_and_redis.sh" bash "$0" "$@"
fi

build="${1:-build}"
seconds="${SECONDS_EACH:-10}"
entries="${ENTRIES:-1000000}"
threads="${THREADS:-8}"
per="${CONNECTIONS:-8}"
load_tool="$build/tests/daylilyd_load"
server="$build/app/daylilyd"
for program in "$load_tool" "$server"; do
    [ -x "$program" ] || { echo "bench_shared: $program is missing; build first" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/daylily-bench-shared.XXXXXX")
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

machine() { echo "$(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg)"; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

psql -h "$DAYLILY_TEST_POSTGRES" -U daylily -d postgres -qc "CREATE DATABASE bench" >/dev/null
database="postgresql://daylily@/bench?host=$DAYLILY_TEST_POSTGRES"
ranks="$DAYLILY_TEST_REDIS"
python3 -c 'import json, secrets; print(json.dumps({"sessionSigningKey": secrets.token_hex(32)}))' >"$work/secrets.json"
chmod 600 "$work/secrets.json"

echo "== seeding a board of $entries entries, in a SQLite file and in PostgreSQL ($(machine))"
"$load_tool" --seed-data-dir "$work/sqlite" --entries "$entries" >/dev/null
"$load_tool" --seed-database "$database" --entries "$entries" >/dev/null

urls=""
start() { # NAME [OPTIONS...]: starts a daylilyd on the data folder NAME, adds its URL to urls
    local name=$1 port
    shift
    port=$(free_port)
    mkdir -p "$work/$name"
    chmod 700 "$work/$name"
    "$server" --listen "127.0.0.1:$port" --data-dir "$work/$name" --threads "$threads" --secrets "$work/secrets.json" \
        "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pids+=($!)
    for _ in $(seq 400); do grep -q "listening on" "$work/$name.out" 2>/dev/null && break; sleep 0.05; done
    grep -q "listening on" "$work/$name.out" || { echo "bench_shared: daylilyd $name did not start:" >&2; cat "$work/$name.err" >&2; exit 1; }
    urls="${urls:+$urls,}http://127.0.0.1:$port"
}
stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    pids=()
    urls=""
}
measure() { # LABEL PROCESSES
    local label=$1 processes=$2 connections=$((per * $2)) op
    for op in post top rank around; do
        run "$label" "$processes" "$connections" "$op"
    done
    [ "$processes" = 1 ] || return 0
    for op in rank around; do
        run "$label" "$processes" 1 "$op"
    done
}
run() { # LABEL PROCESSES CONNECTIONS OP
    echo "== $1: $4, $2 process(es), $3 connection(s), ${seconds} s ($(machine))"
    "$load_tool" --server "$urls" --players $((1000 * $2)) --connections "$3" --seconds "$seconds" --op "$4" |
        grep -E "first read|per second|latency"
}

start sqlite
measure "embedded SQLite" 1
stop_all

for processes in 1 2 4; do
    for p in $(seq "$processes"); do start "pg$p" --database "$database" --ranks "$ranks"; done
    [ "$processes" = 1 ] && head -3 "$work/pg1.out"
    measure "PostgreSQL + Redis" "$processes"
    stop_all
done
