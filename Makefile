# Thin wrapper around CMake: `make run`, `make test`, `make bench`.
BUILD ?= build
JOBS  ?= $(shell nproc)
PLAY  ?= play

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Prepare the working folder from the sample exercise (never overwriting a
# user's own files there) and start the program in it.
run: deps build
	@bash scripts/prepare-play.sh $(BUILD) $(PLAY)
	@cd $(PLAY) && ../$(BUILD)/src/shell/pnx $(ARGS)

test: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD)
