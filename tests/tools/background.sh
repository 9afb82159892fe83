# shellcheck shell=sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A private X server or window manager for a script, sourced by it
# (`. tests/tools/background.sh`): a scratch directory, one process in the
# background that is waited for until it is ready, and both gone when the
# script ends. Messages start with the script's own name.

# Makes the scratch directory $work; when the script ends, `cleanup` ends
# the background process and removes $work. A hangup, an interrupt, a
# broken pipe or a termination ends the script. A script with more to undo
# defines its own cleanup, which calls end_background.
start_scratch() {
    work=$(mktemp -d)
    background_pid=""
    trap cleanup EXIT
    trap "exit 1" HUP INT PIPE TERM
}

end_background() {
    [ -n "$background_pid" ] && kill "$background_pid" 2>/dev/null && wait "$background_pid" 2>/dev/null
    rm -rf "$work"
}

cleanup() {
    end_background
}

# Runs COMMAND every 0.05 s until it succeeds; if it has not after TRIES
# times, or the background process ended, says that WHAT did not start,
# shows its LOG and exits.
#   wait_until_ready WHAT LOG TRIES COMMAND [ARG...]
wait_until_ready() {
    what=$1 log=$2 tries=$3
    shift 3
    i=0
    until "$@"; do
        i=$((i + 1))
        if [ $i -gt "$tries" ] || ! kill -0 "$background_pid" 2>/dev/null; then
            echo "$(basename "$0"): $what did not start:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.05
    done
}

# Starts Xvfb of one 1024x768 screen in 24-bit colour, with the extra
# ARGs, in the background, on the first display from 200 up that it can
# lock and listen on; its number goes into DISPLAY, exported.
# Not Xvfb's own choice (-displayfd alone): it starts at 0 and listens
# before it locks, while the Wayland compositors' Xwayland (tst_wayland)
# lock first and then take the sockets over, so the two met on the low
# numbers and a test's display stopped answering. Nor xvfb-run -a, which
# starts at 99 (the Wine tests use it). Xvfb gives up on a display that
# another server has locked or listens on; the next one is tried.
#   start_xvfb [ARG...]
start_xvfb() {
    number=200
    while :; do
        if [ ! -e "/tmp/.X$number-lock" ] && ! grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix; then
            : >"$work/display"
            Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 "$@" -nolisten tcp \
                3>"$work/display" 2>"$work/xvfb.log" &
            background_pid=$!
            # Ready once it names its display; taken once it has ended.
            tries=0
            while [ ! -s "$work/display" ] && kill -0 "$background_pid" 2>/dev/null; do
                tries=$((tries + 1))
                if [ $tries -gt 200 ]; then
                    echo "$(basename "$0"): Xvfb did not start:" >&2
                    cat "$work/xvfb.log" >&2
                    exit 1
                fi
                sleep 0.05
            done
            [ -s "$work/display" ] && break
            wait "$background_pid" 2>/dev/null || true
            background_pid=""
        fi
        number=$((number + 1))
        if [ $number -ge 400 ]; then
            echo "$(basename "$0"): no free X display from 200 to 399" >&2
            exit 1
        fi
    done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}

# Qt programs started from here show on that server and have a runtime
# directory of their own in $work.
use_xcb_for_qt() {
    QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM XDG_RUNTIME_DIR
}
