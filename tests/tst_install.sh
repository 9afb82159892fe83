#!/bin/sh
# `cmake --install` into a scratch prefix: the program, its desktop entry,
# its theme icons and its AppStream data land where a desktop looks for
# them, say what they should, and pass desktop-file-validate and
# appstreamcli validate.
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

"$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log" >&2; fail "cmake --install"; }
prefix=$scratch/prefix

# Exactly these files, nothing more.
{
    echo bin/zigun
    echo "share/applications/$id.desktop"
    for size in $sizes; do
        echo "share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "share/metainfo/$id.metainfo.xml"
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

# The AppStream data: valid on its own and with the installed tree.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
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
echo "PASS: installed tree under $prefix is complete and valid"
