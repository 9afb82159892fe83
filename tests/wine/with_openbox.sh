#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on the current X display with openbox managing its windows,
# started first and ended after it.
# Usage: with_openbox.sh COMMAND [ARG...]
set -eu

home=$(mktemp -d)
HOME=$home openbox --sm-disable >"$home/openbox.log" 2>&1 &
openbox=$!
cleanup() {
    kill "$openbox" 2>/dev/null && wait "$openbox" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    if [ $i -gt 200 ] || ! kill -0 "$openbox" 2>/dev/null; then
        echo "with_openbox.sh: openbox did not start:" >&2
        cat "$home/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done
status=0
"$@" || status=$?
exit $status
