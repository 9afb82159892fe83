#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The distributor's link captions must fit their labels: a build with an
# e-mail address, a web host or a messenger number too wide for its label
# in the help window stops with a message that names the option to shorten,
# before the help window is built. Configures scratch builds of the
# source tree and builds only the check.
#   tst_captions.sh CMAKE SOURCE-DIR
set -eu
cmake=$1
source=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# check NAME OPTION=VALUE: configure, build check_captions; status, log.
check() {
    status=0
    "$cmake" -S "$source" -B "$scratch/build" -DBUILD_TESTING=OFF "-D$2" >"$scratch/$1.log" 2>&1 \
        || fail "$1: cmake -D$2: $(cat "$scratch/$1.log")"
    "$cmake" --build "$scratch/build" --target check_captions >>"$scratch/$1.log" 2>&1 || status=$?
}

# Each just wider than its label; then each of today's captions fits.
for option in ZIGUN_AUTHOR_EMAIL=pupils.mail@school.test ZIGUN_WEB_HOST=www.zigun-school.example.org \
    ZIGUN_MESSENGER_NUMBER=1234567890; do
    name=${option%%=*}
    check "$name" "$option"
    [ "$status" -ne 0 ] || fail "$name: a caption too wide for its label was built: $(cat "$scratch/$name.log")"
    grep -q "^$name is too long: «${option#*=}» is [0-9]* pixels wide in Liberation Sans.*its label only [0-9]* pixels.*shorten $name so that it fits on one line" \
        "$scratch/$name.log" || fail "$name: no message naming the option: $(cat "$scratch/$name.log")"
    check "$name-short" "$name=12345"
    [ "$status" -eq 0 ] || fail "$name=12345 does not fit: $(cat "$scratch/$name-short.log")"
done
echo "PASS: a link caption too wide for its label stops the build, naming its option"
