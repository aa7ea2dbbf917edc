# The two commands of a fresh machine: `make run` and `make test`.
# Both install missing Debian packages first (scripts/install-deps).

JOBS ?= $(shell nproc)
# Options of the stand-in servers for `make run` (`--mission`: the realm
# server starts its mission once the client is in the realm).
STANDINS ?=

.PHONY: run test deps

deps:
	@scripts/install-deps

# The client against the local stand-in servers, which stop when it closes.
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target hexmarch hexmarch-standins
	./build/release/tools/hexmarch-standins $(STANDINS) -- ./build/release/app/hexmarch

test: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
