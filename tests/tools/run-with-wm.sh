#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on the current X display (under xvfb-run) with a window
# manager managing the screen, as on a pupil's desktop: none, openbox,
# xfwm4 (Xfce), kwin (KDE Plasma's, with its Breeze frame, without
# compositing) or mutter (GNOME's).  The window manager starts with a home
# of its own, so nobody's settings come in, and inside a D-Bus session of
# its own (xfwm4, kwin and mutter talk through one); it is stopped when the
# command ends.  Exits with the command's status.
#   run-with-wm.sh none|openbox|xfwm4|kwin|mutter COMMAND [ARGUMENT...]
set -eu

usage() {
    echo "usage: run-with-wm.sh none|openbox|xfwm4|kwin|mutter COMMAND [ARGUMENT...]" >&2
    exit 2
}

[ $# -ge 2 ] || usage
if [ "$1" = --in-session ]; then
    shift
else
    case $1 in
        none)
            shift
            exec "$@"
            ;;
        openbox | xfwm4 | kwin | mutter)
            # Command and window manager share one private session bus, so
            # neither falls back on autolaunching one that would outlive them.
            exec dbus-run-session -- sh "$0" --in-session "$@"
            ;;
        *) usage ;;
    esac
fi
wm=$1
shift

home=$(mktemp -d)
wm_pid=
cleanup() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"

in_home() {
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" NO_AT_BRIDGE=1 "$@"
}
# Services the bus starts for the window manager (kwin's shortcuts) get
# the same home.
in_home sh -c 'dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_CACHE_HOME \
    XDG_DATA_HOME XDG_RUNTIME_DIR NO_AT_BRIDGE' 2>/dev/null || true
case $wm in
    openbox) in_home openbox >"$home/wm.log" 2>&1 &
        wm_pid=$! ;;
    xfwm4) in_home xfwm4 --compositor=off >"$home/wm.log" 2>&1 &
        wm_pid=$! ;;
    kwin)
        # Plasma's defaults: the Breeze frame; no compositing, which Xvfb
        # could only give through software OpenGL.
        printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n' >"$home/config/kwinrc"
        in_home env KWIN_COMPOSE=N kwin_x11 --replace >"$home/wm.log" 2>&1 &
        wm_pid=$! ;;
    mutter) in_home mutter --x11 --replace >"$home/wm.log" 2>&1 &
        wm_pid=$! ;;
    *) usage ;;
esac

# The window manager manages the screen once the root window names its
# check window (EWMH _NET_SUPPORTING_WM_CHECK) and that window names itself.
managing() {
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # *//p')
    [ -n "$check" ] || return 1
    [ "$(xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # *//p')" = "$check" ]
}
tries=0
until managing; do
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "run-with-wm: $wm ended before it managed the screen:" >&2
        cat "$home/wm.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
        echo "run-with-wm: $wm does not manage the screen after 20 s" >&2
        cat "$home/wm.log" >&2
        exit 1
    fi
    sleep 0.1
done
echo "run-with-wm: $wm manages the screen" >&2

status=0
"$@" || status=$?
exit $status
