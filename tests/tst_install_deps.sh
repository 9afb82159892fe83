#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/install-deps says what is missing, then installs it or says
# plainly why it cannot and what to run. Run against stand-ins for
# dpkg-query, id, sudo and apt-get, so nothing is installed.
#   tst_install_deps.sh SOURCE-DIR
set -eu
source=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stubs=$scratch/bin
mkdir "$stubs"
# Every package is installed except those in $MISSING.
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
for pkg in $MISSING; do
    [ "$pkg" = "$3" ] && { printf not-installed; exit 0; }
done
printf installed
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/sh
echo "$UID_IS"
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$LOG"
STUB
# $SUDO: yes (runs the command), password (asks for one), refuse.
cat >"$stubs/sudo" <<'STUB'
#!/bin/sh
case $SUDO in
    yes) [ "$1" = -n ] && shift; echo "sudo $*" >>"$LOG"; exec "$@" ;;
    password) echo "sudo: a password is required" >&2; exit 1 ;;
    *) echo "Sorry, user pupil may not run sudo on school-pc." >&2; exit 1 ;;
esac
STUB
chmod +x "$stubs"/*
ln -s /usr/bin/env "$stubs/env"
ln -s /bin/true "$stubs/true"

# deps NAME UID SUDO MISSING ARGS...: the script with only the stand-ins
# on PATH and no terminal; status in $status, output in NAME.out/.err.
deps() {
    name=$1
    : >"$scratch/$name.log"
    status=0
    env -i PATH="$stubs" UID_IS="$2" SUDO="$3" MISSING="$4" LOG="$scratch/$name.log" \
        /bin/sh "$source/scripts/install-deps" $5 </dev/null >"$scratch/$name.out" 2>"$scratch/$name.err" \
        || status=$?
}
says() {
    grep -qF -e "$3" "$scratch/$1.$2" || fail "$1: std$2 does not say '$3': $(cat "$scratch/$1.out" "$scratch/$1.err")"
}
nothing_installed() {
    [ ! -s "$scratch/$1.log" ] || fail "$1: ran $(cat "$scratch/$1.log")"
    grep -q installing "$scratch/$1.out" "$scratch/$1.err" && fail "$1: says it installs, but cannot"
    return 0
}

deps complete 1000 no "" --test
[ "$status" -eq 0 ] || fail "complete: status $status"
[ ! -s "$scratch/complete.out" ] && [ ! -s "$scratch/complete.err" ] || fail "complete: says something"

deps root 0 no "reuse lintian" --test
[ "$status" -eq 0 ] || fail "root: status $status"
says root out "install-deps: these Debian packages are missing: lintian reuse"
says root out "installing them with apt-get"
grep -qx "apt-get install -y -qq --no-install-recommends lintian reuse" "$scratch/root.log" \
    || fail "root: apt-get was not asked for lintian reuse: $(cat "$scratch/root.log")"
[ "$(head -n 1 "$scratch/root.out")" = "install-deps: these Debian packages are missing: lintian reuse" ] \
    || fail "root: does not first say what is missing"

deps runtime 0 no "reuse qt6-base-dev" ""
grep -q "install.* qt6-base-dev\$" "$scratch/runtime.log" || fail "runtime: qt6-base-dev not installed"
grep -q "reuse" "$scratch/runtime.log" && fail "runtime: a test tool was installed without --test"

mv "$stubs/sudo" "$scratch/sudo"
deps nosudo 1000 none "reuse" --test
mv "$scratch/sudo" "$stubs/sudo"
[ "$status" -eq 1 ] || fail "nosudo: status $status"
says nosudo out "these Debian packages are missing: reuse"
says nosudo err "cannot install them: not running as root, and sudo is not installed"
says nosudo err "run as root: scripts/install-deps --test, or ask an administrator to run: apt-get install reuse"
nothing_installed nosudo

deps password 1000 password "reuse" --test
[ "$status" -eq 1 ] || fail "password: status $status"
says password err "cannot install them: not running as root, and sudo needs a password"
says password err "rerun it with sudo in a terminal: sudo scripts/install-deps --test"
nothing_installed password

deps refused 1000 refuse "file" --package
[ "$status" -eq 1 ] || fail "refused: status $status"
says refused err "sudo refuses: Sorry, user pupil may not run sudo"
says refused err "run as root: scripts/install-deps --package"
nothing_installed refused

deps sudo 1000 yes "reuse" --test
[ "$status" -eq 0 ] || fail "sudo: status $status: $(cat "$scratch/sudo.err")"
says sudo out "installing them with apt-get through sudo"
grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends reuse\$" \
    "$scratch/sudo.log" || fail "sudo: apt-get not run through sudo: $(cat "$scratch/sudo.log")"
echo "PASS: install-deps says what is missing and what it does about it"
