# The two commands of a fresh machine: `make run` and `make test`.
# Both install missing Debian packages first (scripts/install-deps) and say
# on the console what they are doing at each step.

# Compile jobs: one per core, as far as the free memory holds them (a heavy
# file takes up to 2 GB to compile; scripts/build-jobs). `make JOBS=N` overrides.
ifeq ($(origin JOBS),undefined)
JOBS := $(shell scripts/build-jobs)
JOBS_WHY := $(shell scripts/build-jobs --explain)
else
JOBS_WHY := $(JOBS) jobs (JOBS=$(JOBS) given)
endif
# Tests run one per core: each needs far less memory than a compile.
TEST_JOBS ?= $(shell nproc 2>/dev/null || echo 1)
# Options of the stand-in servers for `make run` (`--mission`: the realm
# server starts its mission once the client is in the realm; `--duel`: two
# clients, two windows, play a duel against each other).
STANDINS ?=

say = @printf '\n==> %s\n' "$(1)"

.PHONY: run test deps

deps:
	$(call say,Checking the Debian packages the build and the game need)
	@scripts/install-deps

# The client against the local stand-in servers, which stop when it closes.
run: deps
	$(call say,Configuring the release build in build/release)
	@cmake --preset release --log-level=WARNING
	$(call say,Building the client and the local stand-in servers with $(JOBS_WHY); a first build takes a while)
	@cmake --build --preset release -j $(JOBS) --target hexmarch hexmarch-standins
	$(call say,Starting the local stand-in servers and then the client; closing its window stops both)
	@./build/release/tools/hexmarch-standins $(STANDINS) -- ./build/release/app/hexmarch

test: deps
	$(call say,Configuring the test build in build/ci (sanitizers on))
	@cmake --preset ci --log-level=WARNING
	$(call say,Building everything with $(JOBS_WHY))
	@cmake --build --preset ci -j $(JOBS)
	$(call say,Running the test suite with $(TEST_JOBS) tests at a time)
	@ctest --preset ci -j $(TEST_JOBS)
	$(call say,Building the whole release tree in build/release (its tests are not run), so that an optimised build cannot break unseen)
	@cmake --preset release --log-level=WARNING
	@cmake --build --preset release -j $(JOBS)
