# The two commands of the README, and what they stand on.
BUILD := build
WORLD := $(BUILD)/world

.PHONY: all deps build check demo bench clean

all: build

deps:
	@tools/install-deps

build: deps
	@cmake --preset mingw >/dev/null
	@MAKEFLAGS= cmake --build --preset mingw

check: build
	@testworld/make-prefix $(BUILD) $(WORLD)/tests
	@WORLD_OWN_DISPLAY=1 tools/world $(WORLD)/tests ctest --preset mingw

demo: build
	@testworld/make-prefix $(BUILD) $(WORLD)/demo --demo
	@tools/world $(WORLD)/demo testworld/demo $(BUILD)

bench: build
	@testworld/make-prefix $(BUILD) $(WORLD)/bench
	@WORLD_OWN_DISPLAY=1 tools/world $(WORLD)/bench bench/run $(BUILD)

clean:
	rm -rf $(BUILD)
