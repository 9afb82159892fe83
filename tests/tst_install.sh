#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `make install` with PREFIX and DESTDIR, from this build, into a scratch
# root: the program, its desktop entry, its theme icons, its AppStream data,
# its manual page, copyright file and changelog land where a desktop and
# `man` look for them, say what they should, and pass desktop-file-validate
# and appstreamcli validate --pedantic.
#   tst_install.sh CMAKE BUILD-DIR SOURCE-DIR
set -eu
cmake=$1
build=$2
source=$3
id=org.example.zigun
sizes="32 48 64 128"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The Makefile's own install command (its last), run on this build instead
# of a release build made for it.
make -n -s -C "$source" install RELEASE_BUILD="$build" PREFIX=/opt/zigun DESTDIR="$scratch/root" \
    >"$scratch/make-n" 2>&1 || { cat "$scratch/make-n" >&2; fail "make -n install"; }
command=$(tail -n 1 "$scratch/make-n")
case $command in
    *"DESTDIR=\"$scratch/root\""*"--install $build "*"--prefix \"/opt/zigun\""*) ;;
    *) fail "make install does not install this build with PREFIX and DESTDIR: $command" ;;
esac
(cd "$source" && PATH=$(dirname "$cmake"):$PATH && eval "$command") >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "make install: $command"; }
[ -d "$scratch/root/opt/zigun" ] || fail "make install did not honour PREFIX and DESTDIR: $(ls -R "$scratch/root")"
prefix=$scratch/root/opt/zigun

# Exactly these files, nothing more.
{
    echo bin/zigun
    echo "share/applications/$id.desktop"
    for size in $sizes; do
        echo "share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "share/metainfo/$id.metainfo.xml"
    echo share/man/man6/zigun.6.gz
    echo share/doc/zigun/copyright
    echo share/doc/zigun/changelog.gz
} | sort >"$scratch/expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed"
diff -u "$scratch/expected" "$scratch/installed" >&2 || fail "installed files differ from the expected ones"

[ -x "$prefix/bin/zigun" ] || fail "bin/zigun is not executable"
case $(file -b "$prefix/bin/zigun") in
    ELF*executable*) ;;
    *) fail "bin/zigun is not a program: $(file -b "$prefix/bin/zigun")" ;;
esac
for size in $sizes; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    case $(file -b "$icon") in
        "PNG image data, $size x $size,"*) ;;
        *) fail "$icon: $(file -b "$icon")" ;;
    esac
done

# The desktop entry: valid (a hint is no fault: a program for lessons that
# is a game belongs under both Education and Game), and what it says.
desktop=$prefix/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
if echo "$out" | grep -E ': (error|warning):' >&2; then
    fail "desktop-file-validate reports errors or warnings"
fi
key() {
    sed -n "s/^$1=//p" "$desktop"
}
[ "$(key Name)" = "Зигун" ] || fail "Name=$(key Name)"
[ "$(key Comment)" = "Обучающие и тренировочные программы" ] || fail "Comment=$(key Comment)"
[ "$(key Categories)" = "Education;Game;" ] || fail "Categories=$(key Categories)"
[ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon)"
[ "$(key Exec)" = zigun ] || fail "Exec=$(key Exec): not the installed program"
[ "$(key Type)" = Application ] || fail "Type=$(key Type)"

# The AppStream data: valid on its own, to the letter, and with the
# installed tree. (The 0.16 validator knows no <developer> yet and counts
# a Cyrillic capital as lower case: both only infos.)
metainfo=$prefix/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
if echo "$out" | grep -E '^[EW]:' >&2; then
    fail "appstreamcli validate --pedantic reports errors or warnings"
fi
out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
tag() {
    sed -n "s|.*<$1>\(.*\)</${1%% *}>.*|\1|p" "$metainfo"
}
[ "$(tag project_license)" = GPL-3.0-or-later ] || fail "project_license: $(tag project_license)"
case $(tag metadata_license) in
    CC0-1.0 | FSFAP) ;;
    *) fail "metadata_license: $(tag metadata_license)" ;;
esac
summary=$(tag summary)
[ -n "$summary" ] && [ "$summary" != "Обучающие и тренировочные программы" ] \
    || fail "the summary does not speak of this game: $summary"
# AppStream 1.0 finds a summary over 90 bytes too long (0.16 counted
# letters): a Cyrillic letter is two bytes.
[ "$(printf %s "$summary" | wc -c)" -le 90 ] \
    || fail "the summary is over 90 bytes, too long for AppStream 1.0: $summary"
description=$(sed -n '/<description>/,/<\/description>/p' "$metainfo" | head -n 40)
for said in 'указатель' 'дорожк' 'учени' 'Часов и очков нет'; do
    echo "$description" | grep -q "$said" || fail "the description does not say '$said'"
done
# The maker and the addresses are the build's options.
cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
sed -n '/<developer /,/<\/developer>/p' "$metainfo" | grep -q "<name>$(cache ZIGUN_MAKER)</name>" \
    || fail "no <developer> named $(cache ZIGUN_MAKER)"
for url in "homepage:$(cache ZIGUN_HOMEPAGE)" "bugtracker:$(cache ZIGUN_BUGTRACKER)" "help:$(cache ZIGUN_HELP_URL)"; do
    grep -q "<url type=\"${url%%:*}\">${url#*:}</url>" "$metainfo" || fail "no ${url%%:*} url ${url#*:}"
done
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $id.desktop"
grep -q '<release version="4.1.0.0"' "$metainfo" || fail "no release 4.1.0.0"
sed -n '/<release version="4.1.0.0"/,/<\/release>/p' "$metainfo" | grep -q '4\.01' \
    || fail "release 4.1.0.0 does not say 4.01"
grep -q '<content_rating type="oars-' "$metainfo" || fail "no OARS content rating"
# Its screenshots are the README's, by the project site's address.
shots=$(sed -n 's|.*<image>https://[^<]*/\(docs/[^<]*\.png\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "no screenshots"
for shot in $shots; do
    [ -f "$source/$shot" ] || fail "screenshot $shot is not in the source tree"
    grep -q "($shot)" "$source/README.md" || fail "README does not show $shot"
done
# The manual page: found by name, rendered without a complaint, and it
# speaks of the options and the exit statuses.
out=$(MANPATH="$prefix/share/man" MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings 6 zigun 2>"$scratch/man.err") \
    || fail "man zigun: $(cat "$scratch/man.err")"
[ ! -s "$scratch/man.err" ] || fail "man zigun complains: $(cat "$scratch/man.err")"
for said in 'zigun - mouse-pointer training game' '--help' '--version' 'EXIT STATUS' 'DISPLAY'; do
    echo "$out" | grep -q -e "$said" || fail "the manual page does not say '$said'"
done

# The copyright file, machine-readable, made from the licence data.
copyright=$prefix/share/doc/zigun/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "copyright is not machine-readable: $(head -n 1 "$copyright")"
paragraph() {
    awk -v RS= -v first="$1" 'index($0, first) == 1' "$copyright"
}
paragraph 'Files: *' | grep -qx 'License: GPL-3+' || fail "copyright: Files: * is not GPL-3+"
paragraph 'Files: *' | grep -qx 'Copyright: 2026 The Zigun developers' || fail "copyright: no holder of Files: *"
paragraph "Files: assets/desktop/$id.metainfo.xml.in" | grep -qx 'License: CC0-1.0' \
    || fail "copyright: the AppStream data is not CC0-1.0"
paragraph 'License: GPL-3+' | grep -q '/usr/share/common-licenses/GPL-3' \
    || fail "copyright: GPL-3+ does not point to its text"
grep -q "^Upstream-Contact: $(cache ZIGUN_MAKER) <$(cache ZIGUN_MAKER_EMAIL)>\$" "$copyright" \
    || fail "copyright: no Upstream-Contact of the maker"

# The changelog: Debian's format, compressed, for this version.
version=$(zcat "$prefix/share/doc/zigun/changelog.gz" | dpkg-parsechangelog -l- -SVersion) \
    || fail "changelog.gz is not a Debian changelog"
[ "$version" = 4.1.0.0 ] || fail "changelog is of version $version"
echo "PASS: installed tree under $prefix is complete and valid"
