# The two everyday commands: `make run` plays, `make test` checks everything.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: run test test-sanitize build build-sanitize deps bench clean web serve-web test-web

deps:
	scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)

# A window when there is a display, otherwise a headless demo race driven by the bot.
run: build
	scripts/run-game

test: build
	ctest --test-dir build/release $(CTEST_FLAGS)

# Leaks fail the run too; scripts/lsan.supp lists the third-party libraries' own.
test-sanitize: build-sanitize
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/sanitize $(CTEST_FLAGS)

bench: build
	scripts/run-benchmarks

# The browser build: WebAssembly with Debian's emscripten, laid out as a page in build/web/.
web: build
	JOBS=$(JOBS) scripts/build-web

# The page in a real browser (Debian's chromium driven by playwright-core), beside the desktop.
test-web: web
	scripts/test-web

# The page on http://127.0.0.1:8080/ (Ctrl-C stops it).
serve-web: web
	python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web

clean:
	rm -rf build
