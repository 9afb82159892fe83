#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Wine prefix the Windows build's tests run in, once: wineboot -i
# in a scratch prefix, without Mono and Gecko (which cannot be fetched), and
# a stamp when it is complete. An incomplete prefix is made anew.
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
# setting gives; with "narrower", Nimbus Sans Narrow.
# With DPI, the screen's logical resolution is DPI instead of 96, as a
# larger text setting (125 %, 150 %) gives.
# Usage: prefix.sh WINE_LOADER WINESERVER PREFIX [FACES [DPI]]
set -eu

if [ $# -lt 3 ] || [ $# -gt 5 ]; then
    echo "usage: $0 WINE_LOADER WINESERVER PREFIX [designed|wider|narrower [DPI]]" >&2
    exit 2
fi
wine=$1
wineserver=$2
WINEPREFIX=$3
faces=${4:-designed}
dpi=${5:-96}
case $faces in
designed) dialog="DejaVu Sans Condensed" ;;
wider) dialog="DejaVu Sans" ;;
narrower) dialog="Nimbus Sans Narrow" ;;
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
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# Made in a UTF-8 locale, as every desktop has and as the tests run Wine
# in (winetest.h), whatever this script's own.
case ${LC_ALL:-${LC_CTYPE:-${LANG:-}}} in
    *.[Uu][Tt][Ff]-8 | *.[Uu][Tt][Ff]8 | *.[Uu][Tt][Ff]-8@* | *.[Uu][Tt][Ff]8@*) ;;
    *) LC_ALL=C.UTF-8 && export LC_ALL ;;
esac

stamp=$WINEPREFIX/.complete
# The stamp names the Wine that made the prefix and how: another one
# makes it anew.
version="$("$wine" --version) fonts-2 $faces $dpi dpi"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    exit 0
fi

"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
# wineboot shows no window, but its services look for a display.
sh "$(dirname "$0")/../tools/with-xvfb.sh" 1024x768x24 sh -c '"$1" wineboot -i && "$2" -w' sh "$wine" "$wineserver"
replacements='HKCU\Software\Wine\Fonts\Replacements'
for pair in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" "Courier New=Liberation Mono" \
    "MS Shell Dlg=$dialog"; do
    "$wine" reg add "$replacements" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null
done
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
"$wineserver" -w
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "prefix.sh: wineboot made no prefix in $WINEPREFIX" >&2
    exit 1
fi
echo "$version" >"$stamp"
