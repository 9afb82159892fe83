#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers as the README draws them. The core, the game window and the
# help window know no window system: none of their files includes a header
# of Qt, of Windows or of X, or one of platform/, and their libraries use no
# symbol of Qt. Neither the core nor a platform includes anything of the
# windows or the entry points. The two windows stand side by side on the
# core: neither includes the other or app/, and neither library names a
# symbol or type of the other.
# Usage: tst_boundary.sh SOURCE-DIR TOOLKIT-LIBRARY GAME-LIBRARY HELP-LIBRARY
set -u
src=$1
toolkit_lib=$2
game_lib=$3
help_lib=$4
status=0

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
fail() {
    echo "FAIL: $1"
    echo "$2"
    status=1
}

found=$(grep -nE "$include([Qq][A-Za-z]*|qt[a-z/]*\.h|windows\.h|xcb/|X11/|wayland-|emscripten|platform/)" \
    "$src"/toolkit/* "$src"/game/* "$src"/help/* 2>/dev/null)
[ -z "$found" ] || fail "window-system or platform headers in the core or the windows:" "$found"

found=$(grep -nE "$include(game|help|app)/" "$src"/toolkit/* 2>/dev/null)
[ -z "$found" ] || fail "the core includes a window or the entry points:" "$found"

found=$(grep -rnE "$include(game|help|app)/" "$src"/platform 2>/dev/null)
[ -z "$found" ] || fail "a platform includes a window or the entry points:" "$found"

found=$(grep -nE "$include(help|app)/" "$src"/game/* 2>/dev/null)
[ -z "$found" ] || fail "the game window includes the help window or the entry points:" "$found"

found=$(grep -nE "$include(game|app)/" "$src"/help/* 2>/dev/null)
[ -z "$found" ] || fail "the help window includes the game window or the entry points:" "$found"

for lib in "$toolkit_lib" "$game_lib" "$help_lib"; do
    qt=$(nm -C --undefined-only "$lib" 2>/dev/null | grep -E ' (Q[A-Z][A-Za-z]*::|q[A-Z][a-zA-Z]*\()' | head -5)
    [ -z "$qt" ] || fail "$lib uses Qt:" "$qt"
done
# Any symbol of a library that names the other layer's namespace: one it
# calls, or one of its own that takes the other's types.
uses() {
    nm -C "$1" 2>/dev/null | grep -E "(^|[^A-Za-z0-9_])$2::" | head -5
}
found=$(uses "$game_lib" help)
[ -z "$found" ] || fail "the game window's library uses the help window:" "$found"
found=$(uses "$help_lib" game)
[ -z "$found" ] || fail "the help window's library uses the game window:" "$found"
found=$(uses "$toolkit_lib" '(game|help|app)')
[ -z "$found" ] || fail "the core's library uses a window or the entry points:" "$found"

[ $status -eq 0 ] && echo "PASS: the core and the two windows keep to their layers"
exit $status
