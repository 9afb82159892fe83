#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's benchmarks in headless Chromium (webbench.js), with the
# playwright-core that the build directory's tests installed:
#   bench/web/run.sh BUILD HTML [RUNS]
set -eu
build=$1
html=$2
runs=${3:-25}
here=$(dirname "$0")
NODE_PATH="$build/tests/web/node/node_modules" exec node "$here/webbench.js" "$html" "$runs"
