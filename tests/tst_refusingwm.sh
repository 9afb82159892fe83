#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game window under a window manager that places it itself and refuses
# every move, as tiling ones do (tools/xrefusewm, run this under Xvfb with
# no other window manager). The program asks to go back to its place a
# bounded number of times, not once for each of the window manager's
# answers, and then plays where it was put: it still runs, stays where it
# was put, and closing it ends it with status 0.
# With BUSY-MS, the window manager places the window itself too, but leaves
# every request to move it undone for BUSY-MS after it shows it, and then
# grants them: the program looks again and asks again, and the window ends
# up at its place, the design's (3, 22), within the same bound.
#   tst_refusingwm.sh XREFUSEWM ZIGUN XCLOSE XFIND [BUSY-MS]
set -eu
# shellcheck source=tests/tools/closing.sh
. "$(dirname "$0")/tools/closing.sh"
xrefusewm=$1
zigun=$2
xclose=$3
xfind=$4
busy=${5:-}
# The requests the program may make in all: its first place, then at most
# two each half second for 10 s (where the window is, where it belongs,
# when Qt has not yet heard where it is), and a few to spare.
most=45
seconds=15

scratch=$(mktemp -d)
pid=
wm=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck disable=SC2086 # no BUSY-MS is no argument
"$xrefusewm" 300 300 "$seconds" $busy >"$scratch/wm.out" &
wm=$!
tries=0
until grep -q '^managing$' "$scratch/wm.out"; do
    kill -0 "$wm" 2>/dev/null || fail "xrefusewm ended"
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "xrefusewm does not manage the screen after 5 s"
    sleep 0.05
done

LC_ALL=C.UTF-8 "$zigun" &
pid=$!
window=$("$xfind" game 30) || fail "no game window"
wait "$wm" || fail "xrefusewm failed"
wm=
moves=$(sed -n 's/^moves //p' "$scratch/wm.out")
[ -n "$moves" ] || fail "xrefusewm did not count: $(cat "$scratch/wm.out")"
kill -0 "$pid" 2>/dev/null || fail "the program has ended"
[ "$moves" -le $most ] \
    || fail "the program asked $moves times in $seconds s to move its window (at most $most)"
place=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
if [ -z "$busy" ]; then
    [ "$place" = 300,300 ] || fail "the window is at $place, not where the window manager put it"
else
    [ "$place" = 3,22 ] || fail "the window is at $place, not back at its place 3,22"
fi

close_ends_program "$xclose" "$window"
if [ -z "$busy" ]; then
    echo "PASS: $moves requests to move in $seconds s under a window manager that refuses them"
else
    echo "PASS: back at its place after $moves requests to move, the first left undone for $busy ms"
fi
