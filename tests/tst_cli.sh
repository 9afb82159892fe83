#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's command line and its own word when there is no display:
# --version and --help answer on standard output and end with 0, anything
# else is one line on standard error and status 2; an unset, empty or dead
# display is one line and status 1, never Qt's abort. `make run` says so
# before it installs or builds anything.
#   tst_cli.sh ZIGUN SOURCE-DIR
set -eu
zigun=$1
source=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run NAME ENV... -- ARGS...: the program with only the given environment,
# its status in $status, its output in $scratch/NAME.out and .err.
run() {
    name=$1
    shift
    status=0
    env -i PATH=/usr/bin:/bin HOME="$scratch" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" \
        || status=$?
}
lines() {
    wc -l <"$1" | tr -d ' '
}
# expect NAME STATUS STREAM PATTERN: exit status, exactly one line on
# STREAM (out or err) that matches PATTERN, nothing on the other.
expect() {
    [ "$status" -eq "$2" ] || fail "$1: status $status, not $2: $(cat "$scratch/$1.out" "$scratch/$1.err")"
    other=out
    [ "$3" = out ] && other=err
    [ "$(lines "$scratch/$1.$3")" -eq 1 ] || fail "$1: not one line on std$3: $(cat "$scratch/$1.$3")"
    grep -q -e "$4" "$scratch/$1.$3" || fail "$1: std$3 does not say '$4': $(cat "$scratch/$1.$3")"
    [ ! -s "$scratch/$1.$other" ] || fail "$1: std$other is not empty: $(cat "$scratch/$1.$other")"
}

# A display number nothing listens on, not even a server of another user.
free=4711
while [ -e "/tmp/.X11-unix/X$free" ] || grep -q "@/tmp/.X11-unix/X$free\$" /proc/net/unix; do
    free=$((free + 1))
done

run version "$zigun" --version
expect version 0 out '^Зигун 4\.01$'
run version-short "$zigun" -v
expect version-short 0 out '^Зигун 4\.01$'

run help "$zigun" --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ ! -s "$scratch/help.err" ] || fail "--help: $(cat "$scratch/help.err")"
for said in '^Зигун 4\.01 — игра' 'указатель' 'Часов и очков' 'нет' \
    'Других параметров и аргументов' '--help' '--version'; do
    grep -q -e "$said" "$scratch/help.out" || fail "--help does not say '$said': $(cat "$scratch/help.out")"
done

# Refusals, one a row: the arguments (split at blanks), then what the one
# line on standard error says.
while IFS='|' read -r arguments said; do
    # shellcheck disable=SC2086 # the row's arguments are split on purpose
    run refused "$zigun" $arguments
    expect refused 2 err "^zigun: $said"
done <<'ROWS'
--fullscreen|неизвестный параметр «--fullscreen»
-x|неизвестный параметр «-x»
--help-all|неизвестный параметр «--help-all»
-platform|неизвестный параметр «-p»
file.txt|лишний аргумент «file\.txt»
--help=1|параметр «--help» не принимает значения: «--help=1»
-h=1|параметр «-h» не принимает значения: «-h=1»
--version=x|параметр «--version» не принимает значения: «--version=x»
--version=|параметр «--version» не принимает значения: «--version=»
--version extra|лишний аргумент «extra»
-v extra|лишний аргумент «extra»
--help extra|лишний аргумент «extra»
--help --version|лишний аргумент «--version»
--version --version|лишний аргумент «--version»
extra --version|лишний аргумент «extra»
-- --version|лишний аргумент «--version»
ROWS

# No display: the options still answer, the game does not start.
run no-display-version "$zigun" --version
expect no-display-version 0 out '^Зигун 4\.01$'
nodisplay='^zigun: нет экрана для окна игры: '
run unset "$zigun"
expect unset 1 err "${nodisplay}переменная DISPLAY не задана"
run empty DISPLAY= "$zigun"
expect empty 1 err "${nodisplay}переменная DISPLAY не задана"
run dead DISPLAY=":$free" timeout 20 "$zigun"
expect dead 1 err "${nodisplay}не удаётся подключиться к дисплею «:$free»"
run dead-xcb DISPLAY=":$free" QT_QPA_PLATFORM=xcb timeout 20 "$zigun"
expect dead-xcb 1 err "${nodisplay}не удаётся подключиться к дисплею «:$free»"
run dead-wayland WAYLAND_DISPLAY=zigun-nowhere XDG_RUNTIME_DIR="$scratch" timeout 20 "$zigun"
expect dead-wayland 1 err "${nodisplay}не отвечает Wayland «zigun-nowhere»"
# A server that is there but refuses the connection says why, in the same line.
xvfb-run -n "$free" -s "-screen 0 640x480x24" sh -c \
    "env -i PATH=/usr/bin:/bin DISPLAY=:$free XAUTHORITY=/nonexistent timeout 20 '$zigun' \
        >'$scratch/refused.out' 2>'$scratch/refused.err'; echo \$? >'$scratch/refused.status'"
status=$(cat "$scratch/refused.status")
expect refused 1 err "${nodisplay}не удаётся подключиться к дисплею «:$free» (переменная DISPLAY): ."
# A platform without a display is Qt's own matter: the program starts.
run offscreen QT_QPA_PLATFORM=offscreen timeout -s INT 3 "$zigun"
[ "$status" -ne 1 ] && [ "$status" -ne 134 ] || fail "offscreen: status $status: $(cat "$scratch/offscreen.err")"

# make run: the display first, before install-deps and the build.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY make -s -C "$source" run BUILD="$scratch/build" \
    >"$scratch/make.out" 2>"$scratch/make.err" || status=$?
[ "$status" -ne 0 ] || fail "make run without a display succeeded"
grep -q '^make run: no display to show the game on (DISPLAY is not set)' "$scratch/make.err" \
    || fail "make run does not say there is no display: $(cat "$scratch/make.err")"
[ ! -e "$scratch/build" ] || fail "make run configured a build before it looked for a display"
status=0
DISPLAY=":$free" make -s -C "$source" run BUILD="$scratch/build" \
    >"$scratch/make.out" 2>"$scratch/make.err" || status=$?
[ "$status" -ne 0 ] || fail "make run on a dead display succeeded"
grep -q "^make run: no display to show the game on (no X server at DISPLAY=:$free)" "$scratch/make.err" \
    || fail "make run does not say the display is not there: $(cat "$scratch/make.err")"
[ ! -e "$scratch/build" ] || fail "make run configured a build before it looked for the display"
echo "PASS: --version, --help, unknown options and missing displays"
