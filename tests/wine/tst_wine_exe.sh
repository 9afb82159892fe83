#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# zigun.exe is one file a teacher copies: it imports no DLL but Windows' own
# (no C++ runtime, no pthreads, no Qt) and stays under 2 MB.
# Usage: tst_wine_exe.sh OBJDUMP ZIGUN.EXE
set -u
objdump=$1 exe=$2
status=0

imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -z "$imports" ]; then
    echo "FAIL: no import table read from $exe"
    exit 1
fi
for dll in $imports; do
    case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | shell32.dll | ole32.dll | \
        oleaut32.dll | windowscodecs.dll | msvcrt.dll | advapi32.dll | shlwapi.dll) ;;
        *)
            echo "FAIL: zigun.exe needs $dll, which Windows does not have"
            status=1
            ;;
    esac
done

size=$(wc -c <"$exe")
if [ "$size" -ge $((2 * 1024 * 1024)) ]; then
    echo "FAIL: zigun.exe is $size bytes, 2 MB or more"
    status=1
fi

[ $status -eq 0 ] && echo "PASS: $(echo $imports | tr '\n' ' ')- $size bytes"
exit $status
