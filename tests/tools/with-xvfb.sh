#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on an Xvfb display of its own, of one screen of the given
# size, and ends the server after it; exits with the command's status.
# The server picks a free display itself (-displayfd), one whose lock file
# and sockets are all its own: xvfb-run -a picks a number first and starts
# a server on it, which runs even where another X server (in a chroot, or
# an Xwayland) already holds that display's abstract socket, and the
# clients then reach the other server. Tests run side by side (ctest -j)
# beside other X servers on the machine.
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
