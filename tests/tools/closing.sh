# shellcheck shell=sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The end every script that starts the program checks, sourced by it
# (`. tests/tools/closing.sh`): the window's close, as a window manager
# asks for it, ends the program with status 0. Messages start with the
# script's own name.

# Runs COMMAND (the tests' xclose with the game window's id, and what it
# needs to find the display) and waits up to 10 s for the program, whose
# process id is in $pid, to end; exits with a message unless it ended with
# status 0. Empties $pid, so that the script's cleanup kills nothing.
#   close_ends_program COMMAND [ARG...]
close_ends_program() {
    "$@" || {
        echo "FAIL: $(basename "$0"): cannot ask the window to close" >&2
        exit 1
    }
    tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "FAIL: $(basename "$0"): the program is still running 10 s after its window was closed" >&2
            exit 1
        fi
        sleep 0.1
    done
    status=0
    wait "$pid" || status=$?
    pid=
    if [ $status -ne 0 ]; then
        echo "FAIL: $(basename "$0"): the program ended with status $status" >&2
        exit 1
    fi
}
