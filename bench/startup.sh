#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of the game beside a bare Qt window of the
# same size, measured alike in one run on a private Xvfb server.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
#
# For each run, each program is started once (in turns), and zigun_startwatch
# reports the time from its start until its window is mapped, until the
# window's first frame is on the screen (its centre pixel painted), its
# peak resident memory (VmHWM) read 300 ms later, just before it is ended,
# and the processor time it used, which other load disturbs less.
# Prints the medians of each program and the game's ratios to the minimal
# window; the minimal window with one line of text is measured beside them,
# as the share of the font system that any window with a caption pays.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
build=$1
runs=${2:-7}
game=$build/app/zigun
minimal=$build/bench/zigun_minimal_window
watch=$build/bench/zigun_startwatch
settle_ms=300

# The game, the bare window beside it and the stopwatch, built as they are
# now in BUILD_DIR (a configured build of this project).
cmake --build "$build" --target zigun zigun_minimal_window zigun_startwatch >/dev/null

for f in "$game" "$minimal" "$watch"; do
    if [ ! -x "$f" ]; then
        echo "startup.sh: $f is missing; build the project with testing on" >&2
        exit 1
    fi
done

# shellcheck source=tests/tools/background.sh
. "$(dirname "$0")/../tests/tools/background.sh"
start_scratch
# A black root (-br), so a window's first painted pixel is told from the
# screen beneath it.
start_xvfb -br
use_xcb_for_qt

measure() { # NAME PROGRAM [ARG...]
    name=$1
    shift
    "$watch" "$settle_ms" "$@" >>"$work/$name" 2>>"$work/errors" || {
        echo "startup.sh: measuring $name failed:" >&2
        cat "$work/errors" >&2
        exit 1
    }
}

# One unrecorded start of each fills the caches (files, fonts).
"$watch" "$settle_ms" "$game" >/dev/null
"$watch" "$settle_ms" "$minimal" >/dev/null
"$watch" "$settle_ms" "$minimal" --text >/dev/null

n=0
while [ $n -lt "$runs" ]; do
    measure game "$game"
    measure minimal "$minimal"
    measure minimal_text "$minimal" --text
    n=$((n + 1))
done

median() { # FILE COLUMN
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "start-up over $runs runs each (medians):"
printf '%-16s %10s %14s %10s %8s\n' program "map ms" "first frame ms" "peak MiB" "CPU ms"
for name in game minimal minimal_text; do
    printf '%-16s %10s %14s %10s %8s\n' "$name" "$(median "$work/$name" 1)" \
        "$(median "$work/$name" 2)" "$(median "$work/$name" 3 | awk '{ printf "%.1f", $1 / 1024 }')" \
        "$(median "$work/$name" 4)"
done
ratio() { # NAME OTHER COLUMN
    awk -v a="$(median "$work/$1" "$3")" -v b="$(median "$work/$2" "$3")" \
        'BEGIN { printf "%.2f", a / b }'
}
for pair in "game minimal" "minimal_text minimal" "game minimal_text"; do
    set -- $pair
    echo "ratio $1/$2: map $(ratio "$1" "$2" 1)x, first frame $(ratio "$1" "$2" 2)x," \
        "peak memory $(ratio "$1" "$2" 3)x, CPU $(ratio "$1" "$2" 4)x"
done
echo "all runs (map ms, first frame ms, peak KiB, CPU ms):"
for name in game minimal minimal_text; do
    echo "  $name:"
    sed 's/^/    /' "$work/$name"
done
