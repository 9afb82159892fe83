// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fonts as designs name them, and the font of controls that name none.
#pragma once

#include "text.h"
#include "units.h"

namespace tk {

/*!
    A font of a design. The character set tells a window system that picks
    faces by it (GDI) which letters the text needs: 204 for Cyrillic.
*/
struct FontDesign
{
    StringView family;
    int points = 8;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1; // the default character set
};

//! A font at a size in pixels, as the platform draws it; no family: the default font.
struct Font
{
    StringView family;
    int pixelSize = 11;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1;
    constexpr bool operator==(const Font &) const = default;
};

//! The default font's size in points, as the classic window designs count on.
inline constexpr int DefaultFontPoints = 8;

//! \a design at \a points on a screen of \a units.
inline Font fontFor(const FontDesign &design, double points, Units units)
{
    return { design.family, units.fontPixels(points), design.weight, design.italic,
             design.underline, design.strikeOut, design.charset };
}

//! The default user-interface font at \a points on a screen of \a units.
inline Font defaultFont(Units units, double points = DefaultFontPoints)
{
    return { .pixelSize = units.fontPixels(points) };
}

} // namespace tk
