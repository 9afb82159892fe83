#!/bin/sh
# Makes the Wine prefix the Windows build's tests run in, once: wineboot -i
# in a scratch prefix, without Mono and Gecko (which cannot be fetched), and
# a stamp when it is complete. An incomplete prefix is made anew.
# Usage: prefix.sh WINE_LOADER WINESERVER PREFIX
set -eu

if [ $# -ne 3 ]; then
    echo "usage: $0 WINE_LOADER WINESERVER PREFIX" >&2
    exit 2
fi
wine=$1
wineserver=$2
WINEPREFIX=$3
WINEDEBUG=-all
WINEDLLOVERRIDES=mscoree,mshtml=
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

stamp=$WINEPREFIX/.complete
# The stamp names the Wine that made the prefix: another one updates it.
version=$("$wine" --version)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
    exit 0
fi

"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
# wineboot shows no window, but its services look for a display.
xvfb-run -a -s "-screen 0 1024x768x24" sh -c '"$1" wineboot -i && "$2" -w' sh "$wine" "$wineserver"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "prefix.sh: wineboot made no prefix in $WINEPREFIX" >&2
    exit 1
fi
echo "$version" >"$stamp"
