# Thin wrapper around CMake: `make run`, `make test`, `make bench`.
BUILD ?= build
ASAN  ?= build-asan
JOBS  ?= $(shell nproc)
# The side `make run` plays and its own folder: play/ for the instructor,
# play-union/ and play-management/ for the teams.
SIDE  ?= instructor
PLAY  ?= $(if $(filter instructor,$(SIDE)),play,play-$(SIDE))
PREFIX ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

# No "Entering directory" lines from the makes CMake runs underneath.
MAKEFLAGS += --no-print-directory

CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING >/dev/null

SIDES := instructor management union
ifeq ($(filter $(SIDE),$(SIDES)),)
  $(error SIDE must be one of: $(SIDES))
endif
SIDE_WHO_instructor := the instructor
SIDE_WHO_management := management
SIDE_WHO_union      := the union

.PHONY: all programs deps configure build run test unit-test sanitized-test bench fuzz install deb clean

# A plain `make` builds the programs and the sample exercise only; the tests
# and benchmarks come with `make test` and `make bench`.
all: programs

# Only what running needs (no tests, no benchmarks).
programs:
	@bash scripts/install-deps.sh run
	@$(CONFIGURE) -B $(BUILD) -DPNX_BUILD_TESTS=OFF -DPNX_BUILD_BENCHMARKS=OFF
	@cmake --build $(BUILD) -j $(JOBS) --target pnx pnxcalc kit

deps:
	@bash scripts/install-deps.sh

configure:
	@$(CONFIGURE) -B $(BUILD) -DPNX_BUILD_TESTS=ON -DPNX_BUILD_BENCHMARKS=ON

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the programs, prepares the side's folder from the sample exercise
# (never overwriting a user's own files there) and starts the program in it.
run:
	@echo "make run: PNX for $(SIDE_WHO_$(SIDE)) in $(PLAY)/ (to quit: Esc on the main menu, then Esc)"
	@$(MAKE) programs
	@bash scripts/prepare-play.sh $(BUILD) $(PLAY) $(SIDE)
	@cd $(PLAY) && $(abspath $(BUILD))/src/shell/pnx $(ARGS)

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

# pnx, pnxcalc, the sample exercise and the manual pages under PREFIX
# (bin, share/pnx, share/man/man1); DESTDIR is honoured as usual.
install: programs
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the same files under /usr, written into $(BUILD).
deb: programs
	@cd $(BUILD) && cpack -G DEB

clean:
	@rm -rf $(BUILD) $(ASAN) $(FUZZ_BUILD)
