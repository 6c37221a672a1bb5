# The two commands a newcomer needs: `make run` and `make test`.
# Both install any missing Debian package first, so they work on a fresh Debian 12 machine.

RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 60
GENERATOR   := -G Ninja

.PHONY: all deps configure-release build run test-build test bench fuzz format check-format clean

all: build

deps:
	@scripts/install-deps.sh

# The release folder holds the helper and the latency simulator; benchmarks have a folder of their own.
# Line tables (-g1) are enough for a readable backtrace and compile in a fraction of full debug information.
configure-release: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELO_BUILD_TESTS=OFF \
		-DTAVELO_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

build: configure-release
	cmake --build $(RELEASE_DIR)

# Only what the helper needs, so a first run starts sooner.
run: configure-release
	cmake --build $(RELEASE_DIR) --target tavelo-helper
	@scripts/run-helper.sh $(RELEASE_DIR)

# Shared libraries keep about 200 sanitized test programs from each carrying its own copy of the code. The
# sanitized build is optimised (-O1), so it also catches a suite that compiles only unoptimised.
test-build: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_WERROR=ON \
		-DBUILD_SHARED_LIBS=ON
	cmake --build $(TEST_DIR)

test: test-build
	@scripts/run-tests.sh $(TEST_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTAVELO_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR)
	@scripts/run-benchmarks.sh $(BENCH_DIR)

# libFuzzer targets for the wire decoder and the command-line JSON, built with clang; each runs
# FUZZ_SECONDS (default 60).
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DTAVELO_FUZZ=ON -DTAVELO_BUILD_TESTS=OFF -DTAVELO_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
	cmake --build $(FUZZ_DIR)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz.sh $(FUZZ_DIR)

# clang-format with the repository's .clang-format: `format` rewrites, `check-format` only reports.
format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: deps
	@scripts/check-format.sh

clean:
	rm -rf build
