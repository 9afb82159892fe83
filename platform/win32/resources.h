// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the Win32 platform finds an asset among the program file's resources.
// The table itself is the application's (app/resources.h, beside the
// resource script that embeds the assets) and is handed to the platform.
#pragma once

#include "toolkit/text.h"

#include <windows.h>

#include <optional>
#include <span>

namespace win32 {

//! An asset by its path under assets/, as a numbered or a named resource.
struct Resource
{
    tk::StringView asset;
    int id = 0;                   // a numbered resource
    const wchar_t *name = nullptr; // else a named one

    LPCWSTR key() const { return name ? name : MAKEINTRESOURCEW(id); }
};

/*!
    The program file's resources. Its first entry is the program's own icon,
    which windows whose design names no icon show.
*/
using Resources = std::span<const Resource>;

//! The resource of asset \a name in \a table, if the program file carries it.
inline std::optional<Resource> resource(Resources table, tk::StringView asset)
{
    for (const Resource &r : table) {
        if (r.asset == asset)
            return r;
    }
    return std::nullopt;
}

} // namespace win32
