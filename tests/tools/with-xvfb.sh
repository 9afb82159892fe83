#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on an Xvfb display of its own, of one screen of the given
# size, and ends the server after it; exits with the command's status.
# The display is one of its own from 200 up (background.sh says why), so
# that tests run side by side (ctest -j) beside other X servers and the
# Wayland compositors' Xwayland.
# The server does not reset when its last client leaves (-noreset), so that
# what one client leaves there is there for the next, and no client is
# turned away while it resets: run-with-wm.sh's first look for the window
# manager may be the only client, and the window manager connecting just
# then could not open the display. --resets gives a server that resets, as
# a bare X server does, for a test of what a program does on one.
#   with-xvfb.sh [--resets] WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -eu

resets=-noreset
if [ "${1:-}" = --resets ]; then
    resets=
    shift
fi
if [ $# -lt 2 ]; then
    echo "usage: with-xvfb.sh [--resets] WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]" >&2
    exit 2
fi
screen=$1
shift
# shellcheck source=tests/tools/background.sh
. "$(dirname "$0")/background.sh"
start_scratch
start_xvfb -screen 0 "$screen" $resets
status=0
"$@" || status=$?
exit $status
