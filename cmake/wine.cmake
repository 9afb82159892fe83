# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Wine that runs the Windows build's tests: ZIGUN_WINE64 (the 64-bit
# loader, empty when Wine is not installed) and ZIGUN_WINESERVER, and the
# prefixes the tests run in.
find_program(ZIGUN_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(ZIGUN_WINE64 wine64)
if(ZIGUN_WINE64)
    get_filename_component(zigun_wine_dir ${ZIGUN_WINE64} DIRECTORY)
    find_program(ZIGUN_WINESERVER NAMES wineserver64 wineserver HINTS ${zigun_wine_dir} REQUIRED)
endif()

#   zigun_add_wine_prefix(name prefix [FACES designed|wider|narrower|wine] [DPI dpi] [BY_BUILD])
# adds the test `name`, which makes the Wine prefix `prefix` with
# tests/wine/prefix.sh once, and the fixture `name` that tests using the
# prefix require. Every prefix of a build directory is a copy of its
# wine-base, sharing the base's files. With BY_BUILD the build makes it
# already, beside the compiler, and the test finds it made: for the prefix
# of a test that should start at once.
function(zigun_add_wine_prefix name prefix)
    cmake_parse_arguments(PARSE_ARGV 2 arg "BY_BUILD" "FACES;DPI" "")
    if(NOT arg_FACES)
        set(arg_FACES designed)
    endif()
    if(NOT arg_DPI)
        set(arg_DPI 96)
    endif()
    set(make_prefix sh ${PROJECT_SOURCE_DIR}/tests/wine/prefix.sh ${ZIGUN_WINE64} ${ZIGUN_WINESERVER}
        ${PROJECT_BINARY_DIR}/wine-base ${prefix} ${arg_FACES} ${arg_DPI})
    add_test(NAME ${name} COMMAND ${make_prefix})
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 300)
    if(arg_BY_BUILD)
        add_custom_target(${name}_by_build ALL COMMAND ${make_prefix}
            COMMENT "Making the Wine prefix ${prefix}" VERBATIM)
    endif()
endfunction()
