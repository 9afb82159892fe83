#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a Wine prefix for the Windows build's tests, once, and a stamp when
# it is complete; an incomplete one is made anew. Each is a copy of a base
# prefix, made once with wineboot -i without Mono and Gecko (which cannot
# be fetched): a prefix takes about 700 MB, nearly all of it the DLLs that
# wineboot copies in, so the copies share the base's files as hard links
# where the file system allows, and differ in their registry, which each
# has for itself. The base is made under a lock: tests make their prefixes
# side by side.
#
# Windows has Times New Roman, Arial and Courier New; Wine has none of them
# and draws those names in its default face. The prefix puts the metric-
# compatible Liberation faces in their place, as fontconfig does for the
# Linux build, so that a caption takes the width it takes on Windows.
# Wine 8.0's EDIT control crashes laying out Cyrillic text in Liberation
# Sans (in its OpenType mark positioning), which Wine takes for the default
# GUI face "MS Shell Dlg" when it has no Tahoma; real Windows has neither
# the fault nor that face. DejaVu Sans Condensed stands in for it.
# With FACES "wider", DejaVu Sans stands in for "MS Shell Dlg" instead: a
# wider default GUI face, as another language's Windows or a larger text
# setting gives; with "narrower", Nimbus Sans Narrow; with "wine", nothing
# is replaced: Wine's own faces, as wineboot leaves them.
# With DPI, the screen's logical resolution is DPI instead of 96, as a
# larger text setting (125 %, 150 %) gives.
# Usage: prefix.sh WINE_LOADER WINESERVER BASE PREFIX [FACES [DPI]]
set -eu

if [ $# -lt 4 ] || [ $# -gt 6 ]; then
    echo "usage: $0 WINE_LOADER WINESERVER BASE PREFIX [designed|wider|narrower|wine [DPI]]" >&2
    exit 2
fi
wine=$1
wineserver=$2
base=$3
prefix=$4
faces=${5:-designed}
dpi=${6:-96}
case $faces in
designed) dialog="DejaVu Sans Condensed" ;;
wider) dialog="DejaVu Sans" ;;
narrower) dialog="Nimbus Sans Narrow" ;;
wine) dialog="" ;;
*)
    echo "prefix.sh: no such set of faces: $faces" >&2
    exit 2
    ;;
esac
case $dpi in
'' | *[!0-9]*)
    echo "prefix.sh: not a resolution in dots per inch: $dpi" >&2
    exit 2
    ;;
esac
WINEDEBUG=-all
WINEDLLOVERRIDES=mscoree,mshtml=
export WINEDEBUG WINEDLLOVERRIDES
# Made in a UTF-8 locale, as every desktop has and as the tests run Wine
# in (winetest.h), whatever this script's own.
case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in
    *.[Uu][Tt][Ff]-8 | *.[Uu][Tt][Ff]8 | *.[Uu][Tt][Ff]-8@* | *.[Uu][Tt][Ff]8@*) ;;
    *) LC_ALL=C.UTF-8 && export LC_ALL ;;
esac

# A stamp names the Wine that made a prefix and how: another one makes it
# anew, a full prefix of an earlier version of this script too.
made_by=$("$wine" --version)
version="$made_by from-base fonts-2 $faces $dpi dpi"
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$version" ]; then
    exit 0
fi

# The base, under a lock that the copy below holds too.
mkdir -p "$(dirname "$base")" "$(dirname "$prefix")"
exec 9>"$base.lock"
flock 9
if ! [ -f "$base/.complete" ] || [ "$(cat "$base/.complete")" != "$made_by" ]; then
    WINEPREFIX=$base "$wineserver" -k 2>/dev/null || true
    rm -rf "$base"
    # wineboot shows no window, but its services look for a display.
    WINEPREFIX=$base sh "$(dirname "$0")/../tools/with-xvfb.sh" 1024x768x24 \
        sh -c '"$1" wineboot -i && "$2" -w' sh "$wine" "$wineserver"
    if [ ! -f "$base/system.reg" ]; then
        echo "prefix.sh: wineboot made no prefix in $base" >&2
        exit 1
    fi
    echo "$made_by" >"$base/.complete"
fi

WINEPREFIX=$prefix
export WINEPREFIX
"$wineserver" -k 2>/dev/null || true
rm -rf "$prefix"
cp -a -l "$base" "$prefix" 2>/dev/null || {
    rm -rf "$prefix"
    cp -a "$base" "$prefix"
}
rm -f "$prefix/.complete"
# The registry is the prefix's own: a file of its own, never the base's.
for hive in "$base"/*.reg; do
    cp -p --remove-destination "$hive" "$prefix/"
done
exec 9>&-

# One value into the registry. reg says nothing when it succeeds; when it
# fails, what it said is shown. It failed once in a full run, without a
# word, as its answer went to /dev/null: a failed one is tried once more.
reg_add() {
    said=$("$wine" reg add "$@" /f 2>&1) || said=$("$wine" reg add "$@" /f 2>&1) || {
        echo "prefix.sh: wine reg add $* failed twice: $said" >&2
        exit 1
    }
}
if [ -n "$dialog" ]; then
    replacements='HKCU\Software\Wine\Fonts\Replacements'
    for pair in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" "Courier New=Liberation Mono" \
        "MS Shell Dlg=$dialog"; do
        reg_add "$replacements" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}"
    done
fi
if [ -n "$dialog" ] || [ "$dpi" != 96 ]; then
    reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi"
    "$wineserver" -w || {
        echo "prefix.sh: the wineserver of $prefix did not end well" >&2
        exit 1
    }
fi
echo "$version" >"$prefix/.complete"
