# The commands of the README. Each installs the Debian packages it needs first.

.PHONY: run check test bench

run:
	./scripts/run.sh

check:
	./scripts/check.sh

test:
	./scripts/test.sh

bench:
	./scripts/bench.sh
