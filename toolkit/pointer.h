// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse pointers and tooltips of controls.
#pragma once

#include "text.h"

namespace tk {

/*!
    The pointer shown while the mouse is over a control: the default arrow,
    or a pointer picture of the program's (a resource) with its hotspot, the
    pixel of the picture that points.
*/
struct Pointer
{
    StringView picture; // resource name; empty: the default pointer
    int hotX = 0;
    int hotY = 0;

    constexpr bool isDefault() const { return picture.empty(); }
    constexpr bool operator==(const Pointer &) const = default;
};

} // namespace tk
