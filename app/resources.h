// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The assets the Windows program file carries, by the names its resource
// script (zigun.rc.in) gives them: handed to the Win32 platform, which
// finds them by their paths under assets/. Icons are numbered, so that the
// program's own comes first in the file, as Explorer takes the first, and
// first in the table, as the platform takes it for windows without one;
// the others are named.
#pragma once

#include "platform/win32/resources.h"

#include <array>

namespace app {

inline constexpr std::array<win32::Resource, 6> Win32Resources { {
        { u"icons/mouse.xpm", 1 },
        { u"icons/about.xpm", 2 },
        { u"pointers/link.xpm", 0, L"LINK" },
        { u"pointers/picture.xpm", 0, L"PICTURE" },
        { u"pictures/portrait.jpg", 0, L"PORTRAIT" },
        { u"texts/programs.txt", 0, L"PROGRAMS" },
} };

} // namespace app
