#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the toolkit's core, the two windows and their core tests where Qt
# cannot be found at all, and runs those tests.
# Usage: tst_core_without_qt.sh CMAKE SOURCE-DIR BUILD-DIR
set -eu
cmake=$1 src=$2 build=$3
"$cmake" -S "$src" -B "$build" -DZIGUN_PLATFORM=none -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZIGUN_WERROR=ON >/dev/null
"$cmake" --build "$build" -j2
cd "$build" && ctest --output-on-failure
