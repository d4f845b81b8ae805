# Thin wrapper around CMake: `make run`, `make test`, `make bench`.
BUILD ?= build
ASAN  ?= build-asan
JOBS  ?= $(shell nproc)
PLAY  ?= play
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

# No "Entering directory" lines from the makes CMake runs underneath.
MAKEFLAGS += --no-print-directory

CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING >/dev/null

.PHONY: all deps configure build run test unit-test sanitized-test bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	@$(CONFIGURE) -B $(BUILD) -DPNX_BUILD_TESTS=ON -DPNX_BUILD_BENCHMARKS=ON

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds only what it runs (no tests, no benchmarks), prepares the working
# folder from the sample exercise (never overwriting a user's own files
# there) and starts the program in it.
run:
	@bash scripts/install-deps.sh run
	@$(CONFIGURE) -B $(BUILD) -DPNX_BUILD_TESTS=OFF -DPNX_BUILD_BENCHMARKS=OFF
	@cmake --build $(BUILD) -j $(JOBS) --target pnx pnxcalc kit
	@bash scripts/prepare-play.sh $(BUILD) $(PLAY)
	@cd $(PLAY) && ../$(BUILD)/src/shell/pnx $(ARGS)

# Every test in the release build, then the unit tests again in a debug
# build under AddressSanitizer and UndefinedBehaviorSanitizer (table bounds
# checked there too).
test: deps
	@$(MAKE) unit-test
	@$(MAKE) sanitized-test

unit-test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitized-test:
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DPNX_SANITIZE=ON -DPNX_BUILD_TESTS=ON \
	  -DPNX_BUILD_BENCHMARKS=OFF --log-level=WARNING >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The libFuzzer harnesses (clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the debug checks of table bounds and float
# range kept), each run for FUZZ_SECONDS; FUZZ="pnx calc" runs only those.
# See fuzz/run.sh.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
	  -DCMAKE_CXX_COMPILER=clang++ -DPNX_FUZZ=ON \
	  -DPNX_WERROR=OFF -DPNX_BUILD_TESTS=OFF -DPNX_BUILD_BENCHMARKS=OFF --log-level=WARNING >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ)

clean:
	@rm -rf $(BUILD) $(ASAN) $(FUZZ_BUILD)
