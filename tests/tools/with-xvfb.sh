#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on an Xvfb display of its own, of one screen of the given
# size, and ends the server after it; exits with the command's status.
# The display is one of its own from 200 up (background.sh says why), so
# that tests run side by side (ctest -j) beside other X servers and the
# Wayland compositors' Xwayland.
#   with-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -eu

if [ $# -lt 2 ]; then
    echo "usage: with-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]" >&2
    exit 2
fi
screen=$1
shift
# shellcheck source=tests/tools/background.sh
. "$(dirname "$0")/background.sh"
start_scratch
start_xvfb -screen 0 "$screen"
status=0
"$@" || status=$?
exit $status
