# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Wraps CMake: `make run` builds and starts the game, `make test` runs every
# test, `make deb` makes the Debian package and `make install` installs the
# program under PREFIX (/usr/local), into DESTDIR if given. Each first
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

.PHONY: run test test-sanitize bench build deb install release deps package-deps test-deps clean

# The display is looked at first: without one there is nothing to build for.
run:
	@scripts/check-display
	@scripts/install-deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target zigun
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
	bench/xlatency/run.sh $(BUILD)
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

deps:
	@scripts/install-deps

package-deps:
	@scripts/install-deps --package

test-deps:
	@scripts/install-deps --test

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(RELEASE_BUILD)
