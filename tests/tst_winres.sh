#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows resources cannot be built here; this checks what can be: the
# icon file is the one the program's picture makes now, and the version
# resource carries the project's version and the program's texts in UTF-8.
#   tst_winres.sh MAKEICONS SOURCE-DIR VERSION
set -eu
makeicons=$1
source=$2
version=$3
rc=$source/app/zigun.rc

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

ASAN_OPTIONS=detect_leaks=0 "$makeicons" "$source/assets/icons/mouse.xpm" --ico "$scratch/zigun.ico"
cmp -s "$scratch/zigun.ico" "$source/app/zigun.ico" \
    || fail "app/zigun.ico is not what assets/icons/mouse.xpm makes: run scripts/make-icons"
case $(file -b "$source/app/zigun.ico") in
    "MS Windows icon resource - 3 icons, 16x16, 32 bits/pixel, 32x32, 32 bits/pixel"*) ;;
    *) fail "app/zigun.ico: $(file -b "$source/app/zigun.ico")" ;;
esac

iconv -f UTF-8 -t UTF-8 "$rc" >/dev/null || fail "zigun.rc is not UTF-8"
grep -q '^#pragma code_page(65001)$' "$rc" || fail "zigun.rc does not say it is UTF-8"
numbers=$(echo "$version" | sed 's/\./, /g')
grep -q "^FILEVERSION $numbers\$" "$rc" || fail "FILEVERSION is not $numbers"
grep -q "^PRODUCTVERSION $numbers\$" "$rc" || fail "PRODUCTVERSION is not $numbers"
value() {
    sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p" "$rc"
}
[ "$(value FileVersion)" = "4.01" ] || fail "FileVersion: $(value FileVersion)"
[ "$(value ProductVersion)" = "4.01" ] || fail "ProductVersion: $(value ProductVersion)"
[ "$(value ProductName)" = "Зигун" ] || fail "ProductName: $(value ProductName)"
[ "$(value FileDescription)" = "Обучающие и тренировочные программы" ] \
    || fail "FileDescription: $(value FileDescription)"
[ -n "$(value CompanyName)" ] && [ -n "$(value LegalCopyright)" ] || fail "no maker"
grep -q '^1 ICON "zigun.ico"$' "$rc" || fail "zigun.rc does not carry zigun.ico"
echo "PASS: app/zigun.ico is current and app/zigun.rc carries version $version"
