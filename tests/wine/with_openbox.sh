#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on the current X display with openbox managing its windows,
# started first and ended after it.
# Usage: with_openbox.sh COMMAND [ARG...]
set -eu

# shellcheck source=tests/tools/background.sh
. "$(dirname "$0")/../tools/background.sh"
# Openbox starts with the scratch directory as its home, so nobody's
# settings come in.
start_scratch
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
background_pid=$!

managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
wait_until_ready openbox "$work/openbox.log" 200 managing
status=0
"$@" || status=$?
exit $status
