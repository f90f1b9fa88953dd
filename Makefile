# The commands of the README. Each installs the Debian packages it needs first.

.PHONY: run check check-all test bench

run:
	./scripts/run.sh

check:
	./scripts/check.sh

check-all:
	./scripts/check.sh all

test:
	./scripts/test.sh

bench:
	./scripts/bench.sh
