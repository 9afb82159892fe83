# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Wraps CMake: `make run` builds and starts the game, `make test` runs every
# test, `make deb` makes the Debian package, `make install` installs the
# program under PREFIX (/usr/local), into DESTDIR if given, `make windows`
# cross-builds the Windows program WIN_BUILD/zigun.exe, `make windows-zip`
# the folder for the school computers and `make windows-test` runs the
# Windows build's own tests under Wine. `make web` writes the page for the
# browser, WEB_BUILD/zigun.html, and `make web-bench` times it in headless
# Chromium. Each first installs whatever Debian packages are missing.
# `make test-debian13` runs `make test` once more in a Debian 13 root of its
# own.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
# The release build that the package and `make install` are made from.
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
# cmake --build runs make with a -j of its own; under `make test` it leaves
# the jobserver of the make around it alone.
CMAKE_BUILD = env MAKEFLAGS= cmake --build
# Tests at once in one build: two per core, as most of a test's time is
# spent waiting for a display or a window manager, not on a core.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
# The build `make run` and `make test` share: optimised as the package is,
# with line tables only (-g1), enough for a backtrace's files and lines and
# a sixth quicker to build than full debug information.
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The sanitizer build: -O1, as the sanitizers' own documentation advises
# (its tests take a third less time than at -O0), with line tables for the
# reports' stack traces.
SANITIZE_FLAGS ?= -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DZIGUN_SANITIZE=ON
# More CMake options for the release build, e.g. the distributor's own
# (README, "Publishing it"): RELEASE_FLAGS=-DZIGUN_AUTHOR_EMAIL=…
RELEASE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

WIN_BUILD ?= build-win
WIN_TEST_BUILD ?= build-win-test
WIN_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
# The Debian 13 root and its copy of the sources (scripts/test-debian13).
DEBIAN13_BUILD ?= build-debian13
# Warnings stop the project's own test builds only: a newer compiler or Qt
# that warns about working code must not stop a build for use.
STRICT = -DZIGUN_WERROR=ON
LENIENT = -DZIGUN_WERROR=OFF

WEB_BUILD ?= build-web
WEB_FLAGS ?= -DCMAKE_BUILD_TYPE=MinSizeRel
# Debian's Emscripten finds its optimiser's acorn among Debian's Node modules.
WEB_ENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

.PHONY: run test linux-test windows-test-build test-sanitize test-debian13 bench build deb install release deps package-deps test-deps windows windows-zip windows-test windows-deps web web-bench web-deps clean

# The display is looked at first: without one there is nothing to build for.
run:
	@scripts/check-display
	@scripts/install-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(LENIENT) >/dev/null
	@$(CMAKE_BUILD) $(BUILD) -j$(JOBS) --target zigun
	$(BUILD)/app/zigun

# The Linux build's tests, the Windows build played under Wine and the
# page played in headless Chromium (linux-test), and the Windows build's own
# tests under Wine (windows-test), the two side by side: the Windows tests'
# soak alone takes minutes, nearly all of them waiting for Wine and the
# window manager. Each shows its output when it ends. Within each, tests run
# side by side too: each has a display of its own, and those that share
# something (a Wine prefix) take turns (RESOURCE_LOCK).
# The Windows tests' soak sets the pace: their build goes first, with both
# cores (LINUX_TEST_AFTER), and the Linux build and tests then take what
# the Windows tests leave (LINUX_TEST_NICE).
test: test-deps
	@echo "make test: the Linux and the Windows tests run side by side; each one's output shows when it ends"
	@$(MAKE) --no-print-directory -j2 --output-sync=target windows-test linux-test \
		LINUX_TEST_AFTER=windows-test-build "LINUX_TEST_NICE=nice -n 5"

linux-test: test-deps windows web | $(LINUX_TEST_AFTER)
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(STRICT) -DZIGUN_WINDOWS_EXE=$(CURDIR)/$(WIN_BUILD)/zigun.exe \
		-DZIGUN_WEB_HTML=$(CURDIR)/$(WEB_BUILD)/zigun.html >/dev/null
	$(LINUX_TEST_NICE) $(CMAKE_BUILD) $(BUILD) -j$(JOBS)
	cd $(BUILD) && $(LINUX_TEST_NICE) ctest --output-on-failure -j$(TEST_JOBS)

# The whole suite again with AddressSanitizer, LeakSanitizer and UBSan.
# LeakSanitizer's own tracer now and then crashes while it stops a program's
# threads at exit ("Tracer caught signal 11"): a test that fails runs once
# more. A report of ours fails it both times.
test-sanitize: test-deps
	@cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_FLAGS) $(STRICT) >/dev/null
	$(CMAKE_BUILD) $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j$(TEST_JOBS) --repeat until-pass:2

# `make test` in a Debian 13 (trixie) root made once with debootstrap in
# DEBIAN13_BUILD, on a fresh copy of the sources, with no locale set: the
# newer Qt, GCC, CMake, Wine and AppStream that schools installing now get.
# Needs root, and the network the first time; about 8 GB with the builds.
test-debian13: test-deps
	scripts/test-debian13 $(DEBIAN13_BUILD)

bench: test-deps windows web
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(LENIENT) -DZIGUN_WEB_HTML=$(CURDIR)/$(WEB_BUILD)/zigun.html >/dev/null
	$(CMAKE_BUILD) $(BUILD) -j$(JOBS)
	$(BUILD)/bench/zigun_bench
	bench/startup.sh $(BUILD)
	bench/xlatency/run.sh $(BUILD)
	bench/wine/startup.sh $(BUILD) $(WIN_BUILD)/zigun.exe
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/zigun_soak
	bench/web/run.sh $(BUILD) $(WEB_BUILD)/zigun.html

build:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(LENIENT) >/dev/null
	$(CMAKE_BUILD) $(BUILD) -j$(JOBS)

# The program alone, optimised and hardened, without the tests.
release: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		$(LENIENT) $(RELEASE_FLAGS) >/dev/null
	$(CMAKE_BUILD) $(RELEASE_BUILD) -j$(JOBS)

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
		-DZIGUN_PLATFORM=win32 -DBUILD_TESTING=OFF $(LENIENT) $(WIN_FLAGS) >/dev/null
	$(CMAKE_BUILD) $(WIN_BUILD) -j$(JOBS) --target zigun

# zigun.exe and the teacher's README.txt in a folder "zigun", zipped:
# WIN_BUILD/zigun-VERSION-windows.zip, with the version the program shows
# (CMake writes it to WIN_BUILD/version.txt from the project's version).
windows-zip: windows
	rm -rf $(WIN_BUILD)/zip && mkdir -p $(WIN_BUILD)/zip/zigun
	cp $(WIN_BUILD)/zigun.exe $(WIN_BUILD)/README.txt $(WIN_BUILD)/zip/zigun/
	@zip=zigun-$$(cat $(WIN_BUILD)/version.txt)-windows.zip && \
	rm -f $(WIN_BUILD)/$$zip && \
	(cd $(WIN_BUILD)/zip && zip -q -X -r ../$$zip zigun) && \
	echo "windows-zip: wrote $(WIN_BUILD)/$$zip"

# The Windows build's own tests under Wine: the core's, the Win32 platform's,
# the help window under five font setups and the soak, in Wine prefixes of
# WIN_TEST_BUILD.
windows-test: windows-test-build
	cd $(WIN_TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

windows-test-build: windows-deps
	@scripts/install-deps --test
	@cmake -S . -B $(WIN_TEST_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DZIGUN_PLATFORM=win32 -DBUILD_TESTING=ON $(STRICT) $(WIN_FLAGS) >/dev/null
	$(CMAKE_BUILD) $(WIN_TEST_BUILD) -j$(JOBS)

# The game in one HTML file for the browser: WEB_BUILD/zigun.html.
web: web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DBUILD_TESTING=OFF $(WEB_FLAGS) >/dev/null
	$(WEB_ENV) $(CMAKE_BUILD) $(WEB_BUILD) -j$(JOBS) --target zigun
	@echo "make web: wrote $(WEB_BUILD)/zigun.html ($$(wc -c < $(WEB_BUILD)/zigun.html) bytes)"

# The page's start and its answer to the pointer, beside bare pages.
web-bench: web test-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(LENIENT) -DZIGUN_WEB_HTML=$(CURDIR)/$(WEB_BUILD)/zigun.html >/dev/null
	$(CMAKE_BUILD) $(BUILD) -j$(JOBS) --target zigun_web_node
	bench/web/run.sh $(BUILD) $(WEB_BUILD)/zigun.html

deps:
	@scripts/install-deps

package-deps:
	@scripts/install-deps --package

windows-deps:
	@scripts/install-deps --windows

web-deps:
	@scripts/install-deps --web

test-deps:
	@scripts/install-deps --test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_BUILD) $(WIN_BUILD) $(WIN_TEST_BUILD) $(DEBIAN13_BUILD) $(WEB_BUILD)
