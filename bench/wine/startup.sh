#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up time and peak memory of the Windows build under Wine beside a
# bare Win32 window of the same size, measured alike in one run: one private
# Xvfb, one Wine prefix, its wineserver kept running throughout.
# Usage: bench/wine/startup.sh BUILD_DIR ZIGUN_EXE [RUNS]
#
# BUILD_DIR is a configured build of this project with testing on; the bare
# window, the stopwatch and the prefix are made there. In each run the two
# programs are started in turns, and zigun_winewatch reports the time from
# the start until the window's client area is mapped, until its first frame
# shows the field's blue at its centre, the peak resident memory (VmHWM) of
# the Windows process read 300 ms later, just before it is ended, and the
# processor time that process used. Prints the medians, zigun.exe's ratios
# to the bare window, and the size of zigun.exe.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR ZIGUN_EXE [RUNS]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
exe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
runs=${3:-11}
here=$(cd "$(dirname "$0")" && pwd)
bare=$build/bench/wine/bare_window.exe
watch=$build/bench/wine/zigun_winewatch
prefix=$build/wine-prefix
settle_ms=300
blue=0000ff

if [ ! -f "$exe" ]; then
    echo "startup.sh: $exe is missing; build it with make windows" >&2
    exit 1
fi
cmake --build "$build" --target zigun_bare_window zigun_winewatch >/dev/null
wine=$(sed -n 's/^ZIGUN_WINE64:FILEPATH=//p' "$build/CMakeCache.txt")
wineserver=$(sed -n 's/^ZIGUN_WINESERVER:FILEPATH=//p' "$build/CMakeCache.txt")
for f in "$bare" "$watch" "$wine" "$wineserver"; do
    if [ ! -x "$f" ]; then
        echo "startup.sh: ${f:-wine64} is missing; configure $build with -DZIGUN_WINDOWS_EXE=..." >&2
        exit 1
    fi
done
sh "$here/../../tests/wine/prefix.sh" "$wine" "$wineserver" "$build/wine-base" "$prefix"

WINEPREFIX=$prefix
WINEDEBUG=-all
WINEDLLOVERRIDES=mscoree,mshtml=
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

# shellcheck source=tests/tools/background.sh
. "$here/../../tests/tools/background.sh"
start_scratch
# The wineserver goes before the X server it serves.
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    end_background
}
# A black root (-br): the client area is black until the program paints it.
start_xvfb -br

# Any wineserver of the prefix from before serves another display; this
# one stays up between the starts, as it does on a desktop.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p

measure() { # NAME EXE
    "$watch" "$settle_ms" "$blue" "$wine" "$2" >>"$work/$1" 2>>"$work/errors" || {
        echo "startup.sh: measuring $1 failed:" >&2
        cat "$work/errors" >&2
        exit 1
    }
}

# One unrecorded start of each brings up Wine's services and fills the caches.
"$watch" "$settle_ms" "$blue" "$wine" "$exe" >/dev/null 2>>"$work/errors" || true
"$watch" "$settle_ms" "$blue" "$wine" "$bare" >/dev/null 2>>"$work/errors" || true

n=0
while [ $n -lt "$runs" ]; do
    measure game "$exe"
    measure bare "$bare"
    n=$((n + 1))
done

median() { # FILE COLUMN
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { # COLUMN
    awk -v a="$(median "$work/game" "$1")" -v b="$(median "$work/bare" "$1")" \
        'BEGIN { printf "%.2f", a / b }'
}

echo "start-up under Wine over $runs runs each (medians):"
printf '%-16s %10s %14s %10s %8s\n' program "map ms" "first frame ms" "peak MiB" "CPU ms"
for name in game bare; do
    printf '%-16s %10s %14s %10s %8s\n' "$name" "$(median "$work/$name" 1)" \
        "$(median "$work/$name" 2)" "$(median "$work/$name" 3 | awk '{ printf "%.1f", $1 / 1024 }')" \
        "$(median "$work/$name" 4)"
done
echo "ratio game/bare: map $(ratio 1)x, first frame $(ratio 2)x, peak memory $(ratio 3)x," \
    "CPU $(ratio 4)x (target: first frame and peak memory within 1.25x)"
echo "size: zigun.exe $(stat -c %s "$exe") bytes, bare window $(stat -c %s "$bare") bytes"
echo "all runs (map ms, first frame ms, peak KiB, CPU ms):"
for name in game bare; do
    echo "  $name:"
    sed 's/^/    /' "$work/$name"
done
