#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What can be checked of the Windows resources without building them: the
# icon file is the one the program's picture makes now, the version
# resource carries the project's version and the program's texts in UTF-8,
# and every resource of the table the Win32 platform is handed
# (app/resources.h) is in the file with the type it is loaded as.
#   tst_winres.sh MAKEICONS SOURCE-DIR VERSION RC VERSION-TEXT NAME
# RC is the resource script as CMake writes it from app/zigun.rc.in.
set -eu
makeicons=$1
source=$2
version=$3
rc=$4
shown=$5
name=$6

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
[ "$(value FileVersion)" = "$shown" ] || fail "FileVersion: $(value FileVersion)"
[ "$(value ProductVersion)" = "$shown" ] || fail "ProductVersion: $(value ProductVersion)"
[ "$(value ProductName)" = "$name" ] || fail "ProductName: $(value ProductName)"
[ "$(value FileDescription)" = "Обучающие и тренировочные программы" ] \
    || fail "FileDescription: $(value FileDescription)"
[ -n "$(value CompanyName)" ] && [ -n "$(value LegalCopyright)" ] || fail "no maker"
grep -q '^1 ICON "zigun.ico"$' "$rc" || fail "zigun.rc does not carry zigun.ico"

# Each entry of app/resources.h, { u"ASSET", ID } or { u"ASSET", 0, L"NAME" },
# and the type its asset is loaded as: icons/ an ICON, pointers/ a CURSOR,
# anything else RCDATA.
table=$source/app/resources.h
entries=$(sed -n 's/^ *{ u"\([^"]*\)", \([0-9A-Za-z]*\)\(, L"\([A-Z]*\)"\)\? },$/\1 \2 \4/p' "$table")
[ "$(echo "$entries" | wc -l)" -eq 6 ] || fail "resources.h: expected 6 resources, read: $entries"
echo "$entries" | while read -r asset id name; do
    case $asset in
        icons/*) type=ICON ;;
        pointers/*) type=CURSOR ;;
        *) type=RCDATA ;;
    esac
    key=${name:-$id}
    grep -q "^$key $type \"" "$rc" || fail "zigun.rc has no $type $key for $asset (resources.h)"
    # The RCDATA resources are the assets themselves.
    if [ $type = RCDATA ]; then
        grep -q "^$key RCDATA \"$asset\"\$" "$rc" || fail "RCDATA $key is not $asset"
    fi
done
grep -q '^1 24 "zigun.manifest"$' "$rc" || fail "zigun.rc does not carry the manifest"
grep -q "version=\"$version\"" "$(dirname "$rc")/zigun.manifest" || fail "the manifest is not of version $version"
echo "PASS: app/zigun.ico is current and zigun.rc carries version $version ($shown) and the platform's resources"
