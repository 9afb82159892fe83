#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the source tree says under which licence it is and whose it
# is: `reuse lint` finds no file without licence or copyright, no licence
# without its text under LICENSES/ and no text that nothing uses.
#   tst_reuse.sh SOURCE-DIR
set -eu
cd "$1"
out=$(reuse lint 2>&1) || {
    echo "$out" >&2
    echo "FAIL: reuse lint" >&2
    exit 1
}
echo "PASS: $(echo "$out" | tail -n 1)"
