# The two commands of the README, and what they stand on.
BUILD := build
WORLD := $(BUILD)/world
# The Windows the demo runs on: win32, or win64 where Cardbridge runs under WoW64.
DEMO_ARCH ?= win32
# The demo's display scale in DPI: 96 is 100 %, 144 is 150 %.
DEMO_DPI ?= 96
# Where the worlds of make check take their displays from (one range each, from
# 0 to 300 above this), so that two checks on one machine can keep apart.
WORLD_DISPLAY_BASE ?= 90

# What must hold on older Windows too, on Windows 10 (the user's choice
# recorded as before Windows 11 24H2) and where no browser choice is recorded:
# a whole run, the registration round trip, and the shell the world models with
# RoboForm's verb on it.
OLDER_TESTS := Conversion.ARunGoesThroughSavesTheCardsAndCompletes:Registration.*:RegistryViews.*:WindowsToday.*:Shell.*:RoboFormVerb.*

# What must hold at a display scale of 150 %: the window laid out for it, and a
# whole run through it.
DPI_TESTS := DisplayScale.*:Conversion.ARunGoesThroughSavesTheCardsAndCompletes

.PHONY: all deps build check check-win32 check-win64 check-windows10 check-older check-dpi demo bench clean

all: build

deps:
	@tools/install-deps

build: deps
	@cmake --preset mingw >/dev/null
	@MAKEFLAGS= cmake --build --preset mingw

# Every test on 32-bit Windows 11 25H2 and, side by side, the end-to-end tests
# on 64-bit Windows, then a few on Windows 10 and on a Windows without a recorded
# browser choice: those mostly wait for the program, so two worlds share the
# machine well. Each world has its own display, taken from its own range.
check: build
	@$(MAKE) --no-print-directory -j2 --output-sync=target check-win32 check-win64 check-windows10 check-older check-dpi

check-win32:
	@echo "On 32-bit Windows (11 25H2): every test"
	@testworld/make-prefix $(BUILD) $(WORLD)/tests
	@WORLD_OWN_DISPLAY=1 WORLD_DISPLAY_BASE=$(WORLD_DISPLAY_BASE) tools/world $(WORLD)/tests ctest --preset mingw

check-win64:
	@echo "On 64-bit Windows (11 25H2): the end-to-end tests"
	@testworld/make-prefix $(BUILD) $(WORLD)/tests-win64 --win64
	@WORLD_OWN_DISPLAY=1 WORLD_DISPLAY_BASE=$$(($(WORLD_DISPLAY_BASE) + 100)) tools/world $(WORLD)/tests-win64 ctest --preset endtoend

check-windows10:
	@echo "On 32-bit Windows 10: $(OLDER_TESTS)"
	@testworld/make-prefix $(BUILD) $(WORLD)/tests-windows10 --windows10
	@GTEST_FILTER='$(OLDER_TESTS)' WORLD_OWN_DISPLAY=1 WORLD_DISPLAY_BASE=$$(($(WORLD_DISPLAY_BASE) + 250)) \
		tools/world $(WORLD)/tests-windows10 ctest --preset endtoend

check-older:
	@echo "On 32-bit Windows without a recorded browser choice: $(OLDER_TESTS)"
	@testworld/make-prefix $(BUILD) $(WORLD)/tests-older --no-choice
	@GTEST_FILTER='$(OLDER_TESTS)' WORLD_OWN_DISPLAY=1 WORLD_DISPLAY_BASE=$$(($(WORLD_DISPLAY_BASE) + 200)) \
		tools/world $(WORLD)/tests-older ctest --preset endtoend

check-dpi:
	@echo "On 32-bit Windows at 150 % (144 DPI): $(DPI_TESTS)"
	@testworld/make-prefix $(BUILD) $(WORLD)/tests-dpi --dpi=144
	@GTEST_FILTER='$(DPI_TESTS)' WORLD_OWN_DISPLAY=1 WORLD_DISPLAY_BASE=$$(($(WORLD_DISPLAY_BASE) + 300)) WORLD_SCREEN=1920x1080 \
		tools/world $(WORLD)/tests-dpi ctest --preset endtoend

demo: build
	@testworld/make-prefix $(BUILD) $(WORLD)/demo --demo --$(DEMO_ARCH) --dpi=$(DEMO_DPI)
	@WORLD_SCREEN=$$((1024 * $(DEMO_DPI) / 96))x$$((768 * $(DEMO_DPI) / 96)) \
		tools/world $(WORLD)/demo testworld/demo $(BUILD)

bench: build
	@testworld/make-prefix $(BUILD) $(WORLD)/bench
	@WORLD_OWN_DISPLAY=1 tools/world $(WORLD)/bench bench/run $(BUILD)

clean:
	rm -rf $(BUILD)
