#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: built with CPack from this build into a scratch
# directory, its control fields and contents checked, unpacked into a
# scratch root (no root rights needed) and the program in it started on
# the display (run this under xvfb-run): its window shows, and closing it
# ends the program with status 0. lintian --pedantic finds no error and no
# warning in it, and the program in it is built with Debian's hardening.
# Fortified calls need the optimiser: an unoptimised build (the sanitizers')
# says "unoptimised" as its fourth argument and is spared that one check.
#   tst_package.sh CPACK BUILD-DIR XCLOSE XFIND [optimised|unoptimised]
set -eu
# shellcheck source=tests/tools/closing.sh
. "$(dirname "$0")/tools/closing.sh"
cpack=$1
build=$2
xclose=$3
xfind=$4
optimised=${5:-optimised}
id=org.example.zigun
arch=$(dpkg --print-architecture)

scratch=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$scratch/out/zigun_4.1.0.0_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

# Control fields.
dpkg-deb -I "$deb" control >"$scratch/control"
field() {
    sed -n "s/^$1: //p" "$scratch/control"
}
[ "$(field Package)" = zigun ] || fail "Package: $(field Package)"
[ "$(field Version)" = 4.1.0.0 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
# A program for lessons in /usr/bin: section education, not games.
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
# The maker is the build's option.
cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
[ "$(field Maintainer)" = "$(cache ZIGUN_MAKER) <$(cache ZIGUN_MAKER_EMAIL)>" ] \
    || fail "Maintainer: $(field Maintainer)"
[ "$(field Homepage)" = "$(cache ZIGUN_HOMEPAGE)" ] || fail "Homepage: $(field Homepage)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# The libraries as the release the package is made on names them: Debian 13
# renamed libqt6core6 libqt6core6t64 (its 64-bit time_t).
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qxE "${pkg}(t64)?" \
        || fail "Depends lacks $pkg: $depends"
done

# Contents: exactly the program's files, under /usr, owned by root.
dpkg-deb -c "$deb" >"$scratch/contents"
{
    echo ./usr/bin/zigun
    echo "./usr/share/applications/$id.desktop"
    for size in 32 48 64 128; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "./usr/share/metainfo/$id.metainfo.xml"
    echo ./usr/share/man/man6/zigun.6.gz
    echo ./usr/share/doc/zigun/copyright
    echo ./usr/share/doc/zigun/changelog.gz
} | sort >"$scratch/expected"
awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sort >"$scratch/files"
diff -u "$scratch/expected" "$scratch/files" >&2 || fail "package files differ from the expected ones"
awk '{ print $1, $2 }' "$scratch/contents" | grep -v -E '^[-d]rw[-x]r-[-x]r-[-x] root/root$' >&2 \
    && fail "entries with other modes or owners"
grep -q -E '^-rwxr-xr-x root/root .* \./usr/bin/zigun$' "$scratch/contents" || fail "usr/bin/zigun is not executable"

# lintian, to the letter: no error, no warning. (Its infos are listed in
# the README with the reason each may stay; there are none today.)
lintian --pedantic --info --display-experimental --no-tag-display-limit "$deb" >"$scratch/lintian" 2>&1 \
    || { cat "$scratch/lintian" >&2; fail "lintian did not run through"; }
if grep -E '^[EW]: ' "$scratch/lintian" >&2; then
    fail "lintian reports errors or warnings"
fi
grep -E '^[IPX]: ' "$scratch/lintian" >&2 || true

# The program in a scratch root: system libraries only, no search path of
# its own, hardened as Debian builds (position-independent, read-only
# relocations bound at start-up, stack protector, fortified calls), no
# .comment note, and it runs.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/zigun
if readelf -d "$program" | grep -E 'RPATH|RUNPATH' >&2; then
    fail "usr/bin/zigun carries a library search path"
fi
readelf -h "$program" | grep -q 'Type:.*DYN' || fail "usr/bin/zigun is not position-independent"
readelf -d "$program" | grep -q 'FLAGS_1.*PIE' || fail "usr/bin/zigun is not linked as PIE"
readelf -d "$program" | grep -q 'BIND_NOW' || fail "usr/bin/zigun does not bind at start-up (-z now)"
readelf -l "$program" | grep -q GNU_RELRO || fail "usr/bin/zigun has no read-only relocations (-z relro)"
readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail' || fail "usr/bin/zigun has no stack protector"
if [ "$optimised" = optimised ]; then
    readelf --dyn-syms -W "$program" | grep -q '__[a-z]*_chk@' || fail "usr/bin/zigun has no fortified calls"
fi
if readelf -S -W "$program" | grep -F '.comment' >&2; then
    fail "usr/bin/zigun has a .comment section"
fi
# In a UTF-8 locale, as on a desktop, whatever this test's own.
LC_ALL=C.UTF-8 "$root/usr/bin/zigun" &
pid=$!
# Its first start may take long while the suite runs a browser beside it.
window=$("$xfind" game 60) || {
    kill -0 "$pid" 2>/dev/null && fail "no game window from the unpacked program (xfind says why); it still runs"
    fail "no game window from the unpacked program; it has ended"
}
[ "$(xdotool getwindowpid "$window")" = "$pid" ] || fail "the window is not the unpacked program's"
close_ends_program "$xclose" "$window"
echo "PASS: $(basename "$deb") is complete and its program runs"
