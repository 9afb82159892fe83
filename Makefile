# Wraps CMake: `make run` builds and starts the game, `make test` runs every
# test, `make windows` cross-builds the Windows program WIN_BUILD/zigun.exe,
# `make windows-zip` the folder for the school computers and `make
# windows-test` runs the Windows build's own tests under Wine. Each first
# installs whatever Debian packages are missing.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
WIN_BUILD ?= build-win
WIN_TEST_BUILD ?= build-win-test
WIN_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: run test test-sanitize bench build deps test-deps windows windows-zip windows-test windows-deps clean

run: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target zigun
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display to show the game on (DISPLAY is not set); start it from a desktop session"; \
		exit 1; \
	fi
	$(BUILD)/app/zigun

test: test-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure

# The whole suite again with AddressSanitizer, LeakSanitizer and UBSan.
test-sanitize: test-deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZIGUN_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure

bench: test-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS)
	$(BUILD)/bench/zigun_bench
	bench/startup.sh $(BUILD)
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zigun_soak

build:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# The Windows program: one static zigun.exe, cross-built with mingw-w64.
windows: windows-deps
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DZIGUN_PLATFORM=win32 -DBUILD_TESTING=OFF $(WIN_FLAGS) >/dev/null
	cmake --build $(WIN_BUILD) -j$(JOBS) --target zigun

# zigun.exe and the teacher's README.txt in a folder "zigun", zipped:
# WIN_BUILD/zigun-4.01-windows.zip.
windows-zip: windows
	rm -rf $(WIN_BUILD)/zip && mkdir -p $(WIN_BUILD)/zip/zigun
	cp $(WIN_BUILD)/zigun.exe app/windows/README.txt $(WIN_BUILD)/zip/zigun/
	rm -f $(WIN_BUILD)/zigun-4.01-windows.zip
	cd $(WIN_BUILD)/zip && zip -q -X -r ../zigun-4.01-windows.zip zigun
	@echo "windows-zip: wrote $(WIN_BUILD)/zigun-4.01-windows.zip"

# The core's tests cross-built for Windows and run under Wine (a prefix of
# their own in WIN_TEST_BUILD, made by the first test: about ten seconds).
windows-test: windows-deps
	@scripts/install-deps --test
	@cmake -S . -B $(WIN_TEST_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DZIGUN_PLATFORM=win32 -DBUILD_TESTING=ON $(WIN_FLAGS) >/dev/null
	cmake --build $(WIN_TEST_BUILD) -j$(JOBS)
	cd $(WIN_TEST_BUILD) && ctest --output-on-failure

deps:
	@scripts/install-deps

windows-deps:
	@scripts/install-deps --windows

test-deps:
	@scripts/install-deps --test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WIN_BUILD) $(WIN_TEST_BUILD)
