# The two commands of the README. Both install the Debian packages they need first.
BUILD_DIR ?= build

.PHONY: run test bench deps

run:
	./scripts/run.sh

test:
	./scripts/test.sh

bench:
	./scripts/bench.sh
