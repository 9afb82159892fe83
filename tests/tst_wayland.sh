#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a Wayland desktop: a compositor without a screen
# (headless) with Xwayland for X11 programs: weston, GNOME's mutter or KDE
# Plasma's kwin_wayland. The program starts with the environment such a
# desktop gives it (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland, DISPLAY of
# Xwayland, no QT_QPA_PLATFORM). It shows as an X11 window through
# Xwayland, draws its first frame (the blue field, the pale pink start
# label, read back from the window), and closing the window ends it with
# status 0.
#   tst_wayland.sh weston|mutter|kwin ZIGUN XPIXEL XCLOSE XFIND
set -eu
# shellcheck source=tests/tools/closing.sh
. "$(dirname "$0")/tools/closing.sh"
compositor=$1
zigun=$2
xpixel=$3
xclose=$4
xfind=$5
socket=zigun-test

scratch=$(mktemp -d)
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
mkdir "$scratch/home" "$scratch/config"
compositor_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    if [ -n "$compositor_pid" ]; then
        # The compositor, its D-Bus session and its Xwayland; the group
        # may outlive its first process a moment (kwin_wayland's helpers
        # still write to its config folder).
        kill -- "-$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null || true
        tries=0
        while kill -0 -- "-$compositor_pid" 2>/dev/null; do
            tries=$((tries + 1))
            [ $tries -le 50 ] || kill -KILL -- "-$compositor_pid" 2>/dev/null
            sleep 0.1
        done
    fi
    # kglobalaccel, which KWin's bus started outside its group, writes its
    # settings there as it ends.
    tries=0
    until rm -rf "$scratch" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -le 25 ] || { rm -rf "$scratch"; return; }
        sleep 0.2
    done
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# mutter and kwin_wayland start a program of the session once Xwayland
# runs and hand it the X11 display, its key (XAUTHORITY) and the session's
# D-Bus: this one writes them down and runs until the test removes it (not
# the scratch folder: a helper of kwin_wayland may write its settings there
# once more as it ends, making the folder anew).
session=$scratch/session.sh
cat >"$session" <<EOF
#!/bin/sh
echo "\${XAUTHORITY:-}" >"$scratch/xauthority"
echo "\${DBUS_SESSION_BUS_ADDRESS:-}" >"$scratch/bus"
echo "\$DISPLAY" >"$scratch/display.new"
mv "$scratch/display.new" "$scratch/display"
while [ -e "$scratch/session.sh" ]; do sleep 0.2; done
EOF
chmod +x "$session"
in_session() {
    # A group of its own: kwin_wayland ends its whole group as it ends.
    setsid env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/config" "$@" >"$scratch/compositor.log" 2>&1 &
    compositor_pid=$!
}
case $compositor in
    weston)
        in_session weston --backend=headless-backend.so --socket="$socket" --xwayland --no-config \
            --idle-time=0 --width=1024 --height=768 ;;
    mutter)
        in_session dbus-run-session -- mutter --headless --wayland --wayland-display="$socket" \
            --virtual-monitor 1024x768 -- "$session" ;;
    kwin)
        # kwin_wayland carries a file capability (to raise its limits) that
        # a container without it may not execute; a copy carries none.
        cp /usr/bin/kwin_wayland "$scratch/kwin_wayland"
        in_session dbus-run-session -- "$scratch/kwin_wayland" --virtual --xwayland --socket="$socket" \
            --width=1024 --height=768 "$session" ;;
    *) fail "no such compositor: $compositor" ;;
esac

# Xwayland's display is the one weston names once it listens for X
# clients, or the one the others gave the session.
display=
tries=0
while [ -z "$display" ]; do
    kill -0 "$compositor_pid" 2>/dev/null || { cat "$scratch/compositor.log" >&2; fail "$compositor ended"; }
    tries=$((tries + 1))
    [ $tries -le 200 ] || { cat "$scratch/compositor.log" >&2; fail "$compositor offers no X11 display after 20 s"; }
    if [ $compositor = weston ] && [ -S "$runtime/$socket" ]; then
        display=$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$scratch/compositor.log" \
            | head -n 1)
    elif [ -f "$scratch/display" ]; then
        display=$(cat "$scratch/display")
    fi
    [ -n "$display" ] || sleep 0.1
done
echo "$compositor: Wayland socket $socket, Xwayland display $display"
if [ -s "$scratch/xauthority" ]; then
    XAUTHORITY=$(cat "$scratch/xauthority")
    export XAUTHORITY
fi
if [ -s "$scratch/bus" ]; then
    DBUS_SESSION_BUS_ADDRESS=$(cat "$scratch/bus")
    export DBUS_SESSION_BUS_ADDRESS
fi

# A desktop session has a UTF-8 locale, whatever this test's own.
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
    XDG_SESSION_TYPE=wayland DISPLAY="$display" LC_ALL=C.UTF-8 "$zigun" &
pid=$!

if ! window=$(DISPLAY=$display QT_QPA_PLATFORM=xcb "$xfind" game 20); then
    kill -0 "$pid" 2>/dev/null \
        && fail "the game window was not found on Xwayland's display $display; the program is still running"
    fail "the game window was not found on Xwayland's display $display; the program has ended"
fi

# The first frame: the blue field and the pale pink start label.
tries=0
until [ "$(DISPLAY=$display "$xpixel" "$window" 5 100)" = "#0000ff" ] \
    && [ "$(DISPLAY=$display "$xpixel" "$window" 378 240)" = "#ffc0ff" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || fail "no first frame after 10 s: the field shows $(DISPLAY=$display "$xpixel" "$window" 5 100)"
    sleep 0.1
done

close_ends_program env "DISPLAY=$display" QT_QPA_PLATFORM=xcb "$xclose" "$window"
echo "PASS: under $compositor the program runs through Xwayland, draws and ends with status 0"
