#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The start label's latency through the X server: the game (and, if given,
# an earlier build of it) beside a bare Qt window that makes the same
# change, alternated round by round on one private Xvfb server without a
# window manager.
# Usage: bench/xlatency/run.sh BUILD_DIR [OLD_GAME]
# ROUNDS in the environment sets the rounds per program (default 60).
#
# zigun_xlatency starts the programs, which all put their window at the
# game window's place, and brings one to the top for each round: it clicks
# the start label, moves the pointer onto the path beside it, then moves it
# with XTest onto the blue field and times how long the label takes to read
# pale pink on the server. It prints the median, 10th and 90th percentile
# of each program and each one's ratio to the bare window.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [OLD_GAME]" >&2
    exit 2
fi
build=$1
old=${2:-}
rounds=${ROUNDS:-60}
game=$build/app/zigun
bare=$build/bench/xlatency/zigun_bare_label
driver=$build/bench/xlatency/zigun_xlatency

cmake --build "$build" --target zigun zigun_bare_label zigun_xlatency >/dev/null

for f in "$game" "$bare" "$driver"; do
    if [ ! -x "$f" ]; then
        echo "run.sh: $f is missing; build the project with testing on" >&2
        exit 1
    fi
done
if [ -n "$old" ] && [ ! -x "$old" ]; then
    echo "run.sh: $old is not a program" >&2
    exit 1
fi

# shellcheck source=tests/tools/background.sh
. "$(dirname "$0")/../../tests/tools/background.sh"
start_scratch
start_xvfb
use_xcb_for_qt

if [ -n "$old" ]; then
    "$driver" "$rounds" "new=$game" "bare=$bare" "old=$old"
else
    "$driver" "$rounds" "new=$game" "bare=$bare"
fi
