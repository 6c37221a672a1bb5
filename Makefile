# The two commands a newcomer needs: `make run` and `make test`.
# Both install any missing Debian package first, so they work on a fresh Debian 12 machine.

RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
GENERATOR   := -G Ninja

.PHONY: all deps build run test bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVELO_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR)

run: build
	@scripts/run-helper.sh $(RELEASE_DIR)

test: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTAVELO_SANITIZE=ON -DTAVELO_WERROR=ON
	cmake --build $(TEST_DIR)
	@scripts/run-tests.sh $(TEST_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTAVELO_BUILD_TESTS=OFF
	cmake --build $(BENCH_DIR)
	@scripts/run-benchmarks.sh $(BENCH_DIR)

clean:
	rm -rf build
