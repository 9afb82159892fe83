# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Wraps CMake: `make run` builds and starts the game, `make test` runs every
# test, `make deb` makes the Debian package, `make install` installs the
# program under PREFIX (/usr/local), into DESTDIR if given, `make windows`
# cross-builds the Windows program WIN_BUILD/zigun.exe, `make windows-zip`
# the folder for the school computers and `make windows-test` runs the
# Windows build's own tests under Wine. Each first
# installs whatever Debian packages are missing.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
# The release build that the package and `make install` are made from.
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# More CMake options for the release build, e.g. the distributor's own
# (README, "Publishing it"): RELEASE_FLAGS=-DZIGUN_AUTHOR_EMAIL=…
RELEASE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

WIN_BUILD ?= build-win
WIN_TEST_BUILD ?= build-win-test
WIN_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: run test test-sanitize bench build deb install release deps package-deps test-deps windows windows-zip windows-test windows-deps clean

# The display is looked at first: without one there is nothing to build for.
run:
	@scripts/check-display
	@scripts/install-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target zigun
	$(BUILD)/app/zigun

# The Linux build's tests, and the Windows build played under Wine. The
# tests run side by side, one per core: most of their time is spent waiting
# for a display, each has its own, and those that share something (the Wine
# prefix) take turns (RESOURCE_LOCK).
test: test-deps windows
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DZIGUN_WINDOWS_EXE=$(CURDIR)/$(WIN_BUILD)/zigun.exe >/dev/null
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory windows-test

# The whole suite again with AddressSanitizer, LeakSanitizer and UBSan.
# LeakSanitizer's own tracer now and then crashes while it stops a program's
# threads at exit ("Tracer caught signal 11"): a test that fails runs once
# more. A report of ours fails it both times.
test-sanitize: test-deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZIGUN_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j$(JOBS) --repeat until-pass:2

bench: test-deps windows
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j$(JOBS)
	$(BUILD)/bench/zigun_bench
	bench/startup.sh $(BUILD)
	bench/xlatency/run.sh $(BUILD)
	bench/wine/startup.sh $(BUILD) $(WIN_BUILD)/zigun.exe
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zigun_soak

build:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# The program alone, optimised and hardened, without the tests.
release: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		$(RELEASE_FLAGS) >/dev/null
	cmake --build $(RELEASE_BUILD) -j$(JOBS)

# Writes zigun_<version>_<architecture>.deb into this folder.
deb: package-deps release
	cpack -G DEB --config $(RELEASE_BUILD)/CPackConfig.cmake -B $(RELEASE_BUILD)/package >/dev/null
	@cp $(RELEASE_BUILD)/package/zigun_*.deb .
	@echo "make deb: wrote $$(cd $(RELEASE_BUILD)/package && ls zigun_*.deb)"

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)" --strip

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

package-deps:
	@scripts/install-deps --package

windows-deps:
	@scripts/install-deps --windows

test-deps:
	@scripts/install-deps --test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_BUILD) $(WIN_BUILD) $(WIN_TEST_BUILD)
