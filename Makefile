# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# `make run` plays today's map, built from the server's date; `make run ARGS="--seed S"` plays seed S.
ARGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: deps configure build run test bench bench-server bench-shared soak clean

deps:
	@bash tools/install-deps.sh

# Configured once; a configure that failed leaves a cache but no build files,
# and is then started afresh (its cache may name another generator).
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] && [ ! -f $(BUILD)/Makefile ]; then \
	    rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles; \
	    cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/daylily $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: build
	$(BUILD)/tests/daylily_bench

# daylilyd's posts and list reads next to Redis on this machine (see README, "Server load").
bench-server: build
	bash tests/bench/load/bench_server.sh $(BUILD)

# daylilyd at 1, 2 and 4 processes on one PostgreSQL and Redis next to one on SQLite (see README, "Server load").
bench-shared: build
	bash tests/bench/load/bench_shared.sh $(BUILD)

# What one player earns under faults, server stops and kills (see README, "What the player earns"):
# `make soak RUNS=200`, `SOAK_SEED=S` to play a seed again (a new one each time otherwise).
RUNS ?= 200
SOAK_SEED ?=
soak: build
	python3 tests/soak/booking_soak.py --daylily $(BUILD)/app/daylily --daylilyd $(BUILD)/app/daylilyd \
		--runs $(RUNS) $(if $(SOAK_SEED),--seed $(SOAK_SEED)) --verbose

clean:
	rm -rf $(BUILD)
