#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Wine prefixes prefix.sh made from one base: each shares the base's
# files (the DLLs, most of a prefix's 700 MB), but not its registry, so
# that what one prefix sets is nowhere else, and the base stays as
# wineboot made it. A prefix of Wine's own faces replaces none.
#   tst_prefixes.sh BASE PREFIX...
set -eu
base=$1
shift

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
inode() {
    stat -c %i "$1"
}
dialog_face() {
    grep -c '^"MS Shell Dlg"=' "$1/user.reg" || true
}

dll=drive_c/windows/system32/user32.dll
[ -f "$base/.complete" ] || fail "$base is not complete"
[ "$(dialog_face "$base")" = 0 ] || fail "$base: \"MS Shell Dlg\" is replaced in the base"
for prefix in "$@"; do
    [ -f "$prefix/.complete" ] || fail "$prefix is not complete"
    [ "$(inode "$prefix/$dll")" = "$(inode "$base/$dll")" ] \
        || fail "$prefix: $dll is a copy of its own, not the base's file"
    for hive in system.reg user.reg userdef.reg; do
        [ "$(inode "$prefix/$hive")" != "$(inode "$base/$hive")" ] \
            || fail "$prefix: $hive is the base's file"
        [ "$(stat -c %h "$prefix/$hive")" = 1 ] || fail "$prefix: $hive has other names"
    done
    case $(cat "$prefix/.complete") in
        *" wine 96 dpi")
            [ "$(dialog_face "$prefix")" = 0 ] || fail "$prefix: \"MS Shell Dlg\" is replaced" ;;
        *)
            [ "$(dialog_face "$prefix")" = 1 ] || fail "$prefix: \"MS Shell Dlg\" is not replaced" ;;
    esac
    echo "PASS: $prefix"
done
