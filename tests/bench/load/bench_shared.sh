#!/usr/bin/env bash
# daylilyd on one PostgreSQL and one Redis at 1, 2 and 4 processes, next to
# one process on the embedded SQLite file, side by side in one run: posts per
# second and latency to a board of ENTRIES (default 1,000,000) entries (posts
# without a request id, then posts with one each, as the game sends them), then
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
    for op in post post-once top rank around; do
        run "$label" "$processes" "$connections" "$op"
    done
    [ "$processes" = 1 ] || return 0
    for op in rank around; do
        run "$label" "$processes" 1 "$op"
    done
}
# Redis's own account of a run: its CPU time per request and the commands
# (scripts included, with the commands they call) that took the most of it.
redis_cli() { redis-cli -s "${ranks#unix://}" "$@"; }
redis_cpu() { redis_cli INFO cpu | awk -F: '/^used_cpu_(user|sys):/ { s += $2 } END { printf "%.6f", s }'; }
redis_account() { # CPU_BEFORE REQUESTS
    local cpu
    cpu=$(redis_cpu)
    awk -v a="$1" -v b="$cpu" -v n="$2" 'BEGIN { if (n > 0) printf "redis: %.1f us of CPU per request\n", (b - a) * 1e6 / n }'
    redis_cli INFO commandstats | tr -d '\r' |
        awk -F'[:=,]' -v n="$2" '/^cmdstat_/ && n > 0 { sub("cmdstat_", "", $1);
            printf "%s %.2f calls/request, %s us/call, %.1f us/request\n", $1, $3 / n, $7, $5 / n }' |
        sort -t, -k3 -rn | awk -F, '{ split($3, u, " "); if (u[1] >= 0.5) print "redis:   " $0 }'
}
# Processor time, in clock ticks, of the processes given and their children
# gone meanwhile.
ticks() { for pid in "$@"; do awk '{ print $14 + $15 + $16 + $17 }' "/proc/$pid/stat" 2>/dev/null || true; done | awk '{ s += $1 } END { print s + 0 }'; }
postgres_pids() {
    local postmaster
    postmaster=$(head -1 "$DAYLILY_TEST_POSTGRES/pg/postmaster.pid")
    echo "$postmaster" $(ps -o pid= --ppid "$postmaster")
}
run() { # LABEL PROCESSES CONNECTIONS OP
    echo "== $1: $4, $2 process(es), $3 connection(s), ${seconds} s ($(machine))"
    local shared="" out="$work/load.out" load cpu=0 before_servers before_pg=0 before_redis=0 started
    local redis_pid="" pg="" hz
    hz=$(getconf CLK_TCK)
    [ "$1" != "embedded SQLite" ] && shared=1
    if [ -n "$shared" ]; then
        redis_pid=$(redis_cli INFO server | tr -d '\r' | awk -F: '/^process_id:/ { print $2 }')
    fi
    "$load_tool" --server "$urls" --players $((1000 * $2)) --connections "$3" --seconds "$seconds" --op "$4" >"$out" &
    load=$!
    # What the parts use is taken over the timed part alone, not the sign-ins before it.
    while ! grep -q "timed run" "$out" && kill -0 "$load" 2>/dev/null; do sleep 0.02; done
    if [ -n "$shared" ]; then
        redis_cli CONFIG RESETSTAT >/dev/null
        cpu=$(redis_cpu)
        pg=$(postgres_pids)
        before_pg=$(ticks $pg)
        before_redis=$(ticks "$redis_pid")
    fi
    before_servers=$(ticks "${pids[@]}")
    started=$(date +%s.%N)
    local before_load
    before_load=$(ticks "$load")
    local status=0 after_load="" now_load
    # The load tool's own ticks, read while it runs (the last at most 0.1 s before it ends).
    while kill -0 "$load" 2>/dev/null; do
        now_load=$(ticks "$load") # 0 once it is gone
        [ "$now_load" -gt 0 ] && after_load=$now_load
        sleep 0.1
    done
    wait "$load" || status=$?
    local ended
    ended=$(date +%s.%N)
    grep -E "first read|per second|latency" "$out"
    # How many cores each part kept busy over the timed part.
    awk -v hz="$hz" -v t0="$started" -v t1="$ended" -v s0="$before_servers" -v s1="$(ticks "${pids[@]}")" \
        -v p0="$before_pg" -v p1="$(if [ -n "$pg" ]; then ticks $pg; fi)" \
        -v r0="$before_redis" -v r1="$(if [ -n "$redis_pid" ]; then ticks "$redis_pid"; fi)" \
        -v l0="$before_load" -v l1="${after_load:-$before_load}" 'BEGIN {
            w = t1 - t0; printf "cores busy: daylilyd %.1f", (s1 - s0) / hz / w
            if (p1 != "") printf ", postgres %.1f, redis %.2f", (p1 - p0) / hz / w, (r1 - r0) / hz / w
            printf ", load tool %.1f\n", (l1 - l0) / hz / w }'
    [ -n "$shared" ] && redis_account "$cpu" "$(grep -oE '[0-9]+, failed' "$out" | cut -d, -f1)"
    return "$status"
}
# The board's first read, which loads its period into Redis, kept out of the
# measured runs (its time is printed).
warm_up() {
    local tries out
    # A loaded machine may take past the load tool's 10 s reply timeout: the
    # server goes on loading meanwhile, and the next read waits for it.
    for tries in 1 2 3; do
        if out=$("$load_tool" --server "$urls" --players 1 --connections 1 --seconds 1 --op top 2>&1); then
            grep "first read" <<<"$out"
            return 0
        fi
        echo "bench_shared: the first read failed (try $tries): $(grep failed <<<"$out")" >&2
    done
    return 1
}

start sqlite
measure "embedded SQLite" 1
stop_all

for processes in 1 2 4; do
    for p in $(seq "$processes"); do start "pg$p" --database "$database" --ranks "$ranks"; done
    [ "$processes" = 1 ] && head -3 "$work/pg1.out" && warm_up
    measure "PostgreSQL + Redis" "$processes"
    stop_all
done
