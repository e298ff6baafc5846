#!/usr/bin/env bash
# daylilyd against Redis, side by side in one run on this machine: posts per
# second to a board of 1,000,000 entries at 1, 2, 4 and 8 server threads (as
# many client connections), next to redis-benchmark's ZADD at the same
# concurrency over loopback; then the top-100 and 100-around reads next to
# ZREVRANGE of as many rows. Prints the machine's cores and load average with
# every figure. Run by `make bench-server`; BUILD (default build) names the
# build folder, SECONDS_EACH (default 10) the length of each run.
#
#   tests/bench/load/bench_server.sh [BUILD]
set -euo pipefail

build="${1:-build}"
seconds="${SECONDS_EACH:-10}"
entries="${ENTRIES:-1000000}"
load_tool="$build/tests/daylilyd_load"
server="$build/app/daylilyd"
for program in "$load_tool" "$server"; do
    [ -x "$program" ] || { echo "bench_server: $program is missing; build first" >&2; exit 2; }
done
command -v redis-server >/dev/null && command -v redis-benchmark >/dev/null ||
    { echo "bench_server: redis-server and redis-benchmark are needed (tools/install-deps.sh)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/daylily-bench-server.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

machine() { echo "$(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg)"; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

echo "== seeding a board of $entries entries ($(machine))"
"$load_tool" --seed-data-dir "$work/seed" --entries "$entries" >/dev/null

# Redis on a port of its own, nothing written to disk, its sorted set filled
# with as many members.
redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --dir "$work" \
    >"$work/redis.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.05; done
python3 - "$entries" <<'PY' | redis-cli -p "$redis_port" --pipe >/dev/null
import random, sys
entries = int(sys.argv[1])
random.seed(42)
out = sys.stdout.buffer
for start in range(0, entries, 1000):
    args = [b"ZADD", b"board"]
    for i in range(start, min(start + 1000, entries)):
        args += [str(random.randrange(100000)).encode(), b"member:%d" % i]
    out.write(b"*%d\r\n" % len(args) + b"".join(b"$%d\r\n%s\r\n" % (len(a), a) for a in args))
PY
echo "redis sorted set: $(redis-cli -p "$redis_port" zcard board) members"

redis_rate() { # CLIENTS, then the command: requests per second
    local clients=$1
    shift
    redis-benchmark -p "$redis_port" -c "$clients" -n $((clients * 30000)) -r "$entries" --csv "$@" |
        tail -1 | cut -d, -f2 | tr -d '"'
}

start_server() { # THREADS: starts daylilyd on the seeded folder, sets url and server_pid
    local port
    port=$(free_port)
    "$server" --listen "127.0.0.1:$port" --data-dir "$work/seed" --threads "$1" >"$work/daylilyd.out" 2>"$work/daylilyd.err" &
    server_pid=$!
    pids+=("$server_pid")
    url="http://127.0.0.1:$port"
    for _ in $(seq 200); do grep -q "listening on" "$work/daylilyd.out" 2>/dev/null && return; sleep 0.05; done
    echo "bench_server: daylilyd did not start:" >&2
    cat "$work/daylilyd.err" >&2
    exit 1
}
stop_server() {
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
}
field() { sed -n "s/.*$1 \\([0-9.]*\\).*/\\1/p" | head -1; }

echo
echo "== posts per second, daylilyd against redis ZADD at the same concurrency, ${seconds} s each"
printf '%-8s %-14s %-22s %-14s %-6s %s\n' threads daylilyd "p50/p99/max us" "redis ZADD" ratio machine
for threads in 1 2 4 8; do
    start_server "$threads"
    out=$("$load_tool" --server "$url" --players 1000 --connections "$threads" --seconds "$seconds" \
        --server-pid "$server_pid")
    stop_server
    ours=$(echo "$out" | field "posts per second")
    latency="$(echo "$out" | field "p50")/$(echo "$out" | field "p99")/$(echo "$out" | field "max")"
    theirs=$(redis_rate "$threads" zadd board __rand_int__ member:__rand_int__)
    ratio=$(python3 -c "print(f'{$ours / $theirs:.2f}')")
    printf '%-8s %-14s %-22s %-14s %-6s %s\n' "$threads" "$ours" "$latency" "$theirs" "$ratio" "$(machine)"
done

echo
echo "== list reads at 1 connection, daylilyd against redis ZREVRANGE of as many rows"
start_server 1
for op in top around; do
    out=$("$load_tool" --server "$url" --players 1000 --connections 1 --seconds "$seconds" --op "$op")
    ours=$(echo "$out" | field "reads per second")
    p50=$(echo "$out" | field "p50")
    if [ "$op" = top ]; then
        theirs=$(redis_rate 1 zrevrange board 0 99 withscores)
        name="top 100"
    else
        theirs=$(redis_rate 1 zrevrange board 499900 500100 withscores)
        name="100 around"
    fi
    ratio=$(python3 -c "print(f'{$theirs / $ours:.2f}')")
    printf '%-11s daylilyd %s/s (p50 %s us), redis %s/s: daylilyd takes %sx redis'"'"'s time (%s)\n' \
        "$name" "$ours" "$p50" "$theirs" "$ratio" "$(machine)"
done
stop_server
