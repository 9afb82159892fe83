#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a Wayland desktop: weston without a screen (headless), with
# Xwayland for X11 programs, and the program started with the environment
# such a desktop gives it (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY
# of Xwayland, no QT_QPA_PLATFORM). It shows as an X11 window through
# Xwayland, draws its first frame (the blue field, the pale pink start
# label, read back from the window), and closing the window ends it with
# status 0.
#   tst_wayland.sh ZIGUN XPIXEL XCLOSE XFIND
set -eu
zigun=$1
xpixel=$2
xclose=$3
xfind=$4
socket=zigun-test

scratch=$(mktemp -d)
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
weston_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
    weston --backend=headless-backend.so --socket="$socket" --xwayland --no-config --idle-time=0 \
        --width=1024 --height=768 --log="$scratch/weston.log" &
weston_pid=$!

# Xwayland's display is the one weston names once it listens for X clients.
display=
tries=0
while [ -z "$display" ]; do
    kill -0 "$weston_pid" 2>/dev/null || { cat "$scratch/weston.log" >&2; fail "weston ended"; }
    tries=$((tries + 1))
    [ $tries -le 200 ] || { cat "$scratch/weston.log" >&2; fail "weston offers no X11 display after 20 s"; }
    if [ -S "$runtime/$socket" ]; then
        display=$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$scratch/weston.log" | head -n 1)
    fi
    [ -n "$display" ] || sleep 0.1
done
echo "weston: Wayland socket $socket, Xwayland display $display"

# A desktop session has a UTF-8 locale, whatever this test's own.
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
    XDG_SESSION_TYPE=wayland DISPLAY="$display" LC_ALL=C.UTF-8 "$zigun" &
pid=$!

if ! window=$(DISPLAY=$display QT_QPA_PLATFORM=xcb "$xfind" game 20); then
    kill -0 "$pid" 2>/dev/null \
        && fail "the game window was not found on Xwayland's display $display; the program is still running"
    fail "the game window was not found on Xwayland's display $display; the program has ended"
fi

# The first frame: the blue field and the pale pink start label.
tries=0
until [ "$(DISPLAY=$display "$xpixel" "$window" 5 100)" = "#0000ff" ] \
    && [ "$(DISPLAY=$display "$xpixel" "$window" 378 240)" = "#ffc0ff" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "no first frame after 10 s: the field shows $(DISPLAY=$display "$xpixel" "$window" 5 100)"
    sleep 0.1
done

DISPLAY=$display QT_QPA_PLATFORM=xcb "$xclose" "$window" || fail "cannot ask the window to close"
tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "the program is still running 10 s after its window was closed"
    sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=
[ $status -eq 0 ] || fail "the program ended with status $status"
echo "PASS: on Wayland the program runs through Xwayland, draws and ends with status 0"
