#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The core, the game window and the help window know no window system: none
# of their files includes a header of Qt or of Windows, and their libraries
# use no symbol of Qt.
# Usage: tst_boundary.sh SOURCE-DIR LIBRARY...
set -u
src=$1
shift
status=0

found=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([Qq][A-Za-z]*|qt[a-z/]*\.h|windows\.h|xcb/|X11/|platform/)' \
    "$src"/toolkit/* "$src"/game/* "$src"/help/* 2>/dev/null)
if [ -n "$found" ]; then
    echo "FAIL: window-system headers in the core or the windows:"
    echo "$found"
    status=1
fi

for lib in "$@"; do
    qt=$(nm -C --undefined-only "$lib" 2>/dev/null | grep -E ' (Q[A-Z][A-Za-z]*::|q[A-Z][a-zA-Z]*\()' | head -5)
    if [ -n "$qt" ]; then
        echo "FAIL: $lib uses Qt:"
        echo "$qt"
        status=1
    fi
done

[ $status -eq 0 ] && echo "PASS: no window system in the core, the game window or the help window"
exit $status
