# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Debian package's machine-readable copyright file from the
# licence data of the sources: the REUSE header of each given file, or the
# .license file beside it. Files whose holders and licence are those of the
# first one (the program's own build file) are "Files: *"; each other
# combination gets a paragraph of its own.
#   cmake -DSOURCE=DIR -DOUTPUT=FILE -DNAME=NAME -DCONTACT=CONTACT
#         -DHOMEPAGE=URL "-DFILES=first;second;..." -P copyright.cmake

cmake_minimum_required(VERSION 3.25...3.31)

# The tags, spelt in two pieces so that REUSE tools do not take them for
# this file's own.
string(CONCAT copyright_tag "SPDX-" "FileCopyrightText:")
string(CONCAT licence_tag "SPDX-" "License-Identifier:")

# SPDX identifiers as Debian names them, and the text that stands for each.
set(debian_GPL-3.0-or-later GPL-3+)
set(text_GPL-3.0-or-later [=[
 This program is free software: you can redistribute it and/or modify
 it under the terms of the GNU General Public License as published by
 the Free Software Foundation, either version 3 of the License, or
 (at your option) any later version.
 .
 This program is distributed in the hope that it will be useful,
 but WITHOUT ANY WARRANTY; without even the implied warranty of
 MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
 GNU General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in "/usr/share/common-licenses/GPL-3".]=])
set(debian_CC0-1.0 CC0-1.0)
set(text_CC0-1.0 [=[
 To the extent possible under law, the author(s) have dedicated all
 copyright and related and neighboring rights to this work to the public
 domain worldwide. It is distributed without any warranty.
 .
 On Debian systems, the complete text of the Creative Commons CC0 1.0
 Universal licence can be found in "/usr/share/common-licenses/CC0-1.0".]=])

foreach(var IN ITEMS SOURCE OUTPUT NAME CONTACT HOMEPAGE FILES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "copyright.cmake: -D${var}=... is missing")
    endif()
endforeach()

set(groups)
set(licences)
foreach(file IN LISTS FILES)
    set(data ${SOURCE}/${file}.license)
    if(NOT EXISTS ${data})
        set(data ${SOURCE}/${file})
    endif()
    file(STRINGS ${data} lines REGEX "(${copyright_tag}|${licence_tag})")
    set(holders)
    set(licence)
    foreach(line IN LISTS lines)
        if(line MATCHES "${copyright_tag}[ \t]*(.*[^ \t])")
            list(APPEND holders "${CMAKE_MATCH_1}")
        elseif(line MATCHES "${licence_tag}[ \t]*([A-Za-z0-9.+-]+)")
            set(licence ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(NOT holders OR NOT licence)
        message(FATAL_ERROR "${file}: no copyright or licence in ${data}")
    endif()
    if(NOT DEFINED debian_${licence})
        message(FATAL_ERROR "${file}: licence ${licence} has no Debian name here; add it to ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    list(JOIN holders "\n " holders)
    string(MD5 key "${holders}|${licence}")
    if(NOT groups)
        set(first ${key})
        set(files_${key} "*")
    elseif(NOT key STREQUAL first)
        list(APPEND files_${key} ${file})
    endif()
    if(NOT key IN_LIST groups)
        list(APPEND groups ${key})
        set(holders_${key} "${holders}")
        set(licence_${key} ${licence})
        list(APPEND licences ${licence})
    endif()
endforeach()
list(REMOVE_DUPLICATES licences)

set(out "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${NAME}
Upstream-Contact: ${CONTACT}
Source: ${HOMEPAGE}
")
foreach(key IN LISTS groups)
    list(JOIN files_${key} " " files)
    string(APPEND out "
Files: ${files}
Copyright: ${holders_${key}}
License: ${debian_${licence_${key}}}
")
endforeach()
foreach(licence IN LISTS licences)
    string(APPEND out "
License: ${debian_${licence}}
${text_${licence}}
")
endforeach()
file(WRITE ${OUTPUT} "${out}")
