// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's resources in app/zigun.rc, by the names the toolkit gives
// them (their paths under assets/). Icons are numbered, so that the
// program's own comes first in the file, as Explorer takes the first;
// the others are named.
#pragma once

#include "toolkit/text.h"

#include <windows.h>

#include <array>
#include <optional>

namespace win32 {

struct Resource
{
    tk::StringView asset;
    int id = 0;                   // a numbered resource
    const wchar_t *name = nullptr; // else a named one

    LPCWSTR key() const { return name ? name : MAKEINTRESOURCEW(id); }
};

inline constexpr int ProgramIcon = 1;

inline constexpr std::array<Resource, 6> Resources { {
        { u"icons/mouse.xpm", ProgramIcon },
        { u"icons/about.xpm", 2 },
        { u"pointers/link.xpm", 0, L"LINK" },
        { u"pointers/picture.xpm", 0, L"PICTURE" },
        { u"pictures/portrait.jpg", 0, L"PORTRAIT" },
        { u"texts/programs.txt", 0, L"PROGRAMS" },
} };

//! The resource of asset \a name, if the program file carries it.
inline std::optional<Resource> resource(tk::StringView asset)
{
    for (const Resource &r : Resources) {
        if (r.asset == asset)
            return r;
    }
    return std::nullopt;
}

} // namespace win32
