# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the Windows program with Debian's mingw-w64 (64-bit, POSIX
# threads): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZIGUN_PLATFORM=win32
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZIGUN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZIGUN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZIGUN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZIGUN_MINGW_TRIPLET}-windres)

# Libraries and headers of the target only; programs (the host's tools) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZIGUN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: the C and C++ runtimes are linked in, so
# that no DLL of mingw's has to lie beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Programs built here (the core's tests) run under Wine where it is
# installed, in a prefix of the build directory's own (which the tests make
# first: tests/CMakeLists.txt), without looking for Mono and Gecko.
find_program(ZIGUN_WINE NAMES wine wine64)
if(ZIGUN_WINE)
    set(ZIGUN_EMULATOR_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${ZIGUN_EMULATOR_PREFIX} WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml= ${ZIGUN_WINE})
endif()
