#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What can be checked of the Windows resources without building them: the
# icon file is the one the program's picture makes now, the version
# resource carries the project's version and the program's texts in UTF-8,
# and every resource the Win32 platform looks up by name
# (platform/win32/resources.h) is in the file with the type it is loaded as.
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

# Each entry of resources.h, { u"ASSET", ID } or { u"ASSET", 0, L"NAME" },
# and the type its asset is loaded as: icons/ an ICON, pointers/ a CURSOR,
# anything else RCDATA.
table=$source/platform/win32/resources.h
entries=$(sed -n 's/^ *{ u"\([^"]*\)", \([0-9A-Za-z]*\)\(, L"\([A-Z]*\)"\)\? },$/\1 \2 \4/p' "$table")
[ "$(echo "$entries" | wc -l)" -eq 6 ] || fail "resources.h: expected 6 resources, read: $entries"
echo "$entries" | while read -r asset id name; do
    case $asset in
        icons/*) type=ICON ;;
        pointers/*) type=CURSOR ;;
        *) type=RCDATA ;;
    esac
    [ "$id" = ProgramIcon ] && id=1
    key=${name:-$id}
    grep -q "^$key $type \"" "$rc" || fail "zigun.rc has no $type $key for $asset (resources.h)"
    # The RCDATA resources are the assets themselves.
    if [ $type = RCDATA ]; then
        grep -q "^$key RCDATA \"$asset\"\$" "$rc" || fail "RCDATA $key is not $asset"
    fi
done
grep -q '^1 24 "zigun.manifest"$' "$rc" || fail "zigun.rc does not carry the manifest"
echo "PASS: app/zigun.ico is current and app/zigun.rc carries version $version and the platform's resources"
