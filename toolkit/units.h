// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Twips, points and pixels: the design speaks twips, the screen pixels.
#pragma once

#include "geometry.h"

#include <cmath>

namespace tk {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;
inline constexpr int TwipsPerTwip = 1;

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const TwipsRect &) const = default;
};

struct TwipsPoint
{
    int x = 0;
    int y = 0;
    constexpr bool operator==(const TwipsPoint &) const = default;
};

/*!
    Conversion between twips and the pixels of one screen, whose resolution
    is given as twips per pixel: 15 at 96 dpi, 12 at 120 dpi.
*/
class Units
{
public:
    constexpr explicit Units(int twipsPerPixel = 15) : m_twipsPerPixel(twipsPerPixel) { }

    //! The units of a screen with the given logical resolution.
    static Units forDpi(double logicalDpi)
    {
        const int tpp = int(std::lround(TwipsPerInch / logicalDpi));
        return Units(tpp > 0 ? tpp : 15);
    }

    constexpr int twipsPerPixel() const { return m_twipsPerPixel; }

    //! Twips to whole pixels, rounded to the nearest pixel.
    int pixels(int twips) const
    {
        return int(std::lround(double(twips) / m_twipsPerPixel));
    }
    Point pixels(TwipsPoint p) const { return { pixels(p.x), pixels(p.y) }; }
    Rect pixels(const TwipsRect &r) const
    {
        return { pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height) };
    }

    //! A font size in points as the pixel height of its em square.
    int fontPixels(double points) const
    {
        return int(std::lround(points * TwipsPerPoint / m_twipsPerPixel));
    }

    /*!
        The position of pixel \a px in a scale unit of \a twipsPerUnit twips
        (20 for points, 1 for twips). toPixel() maps it back to the same pixel.
    */
    double toScale(int px, int twipsPerUnit) const
    {
        return double(px) * m_twipsPerPixel / twipsPerUnit;
    }
    //! The pixel that holds the position \a v, given in a scale unit.
    int toPixel(double v, int twipsPerUnit) const
    {
        // The small bias keeps a value that toScale() made from a whole pixel
        // (which may not be exact in binary, e.g. 0.6 points) on that pixel.
        return int(std::floor(v * twipsPerUnit / m_twipsPerPixel + 1e-6));
    }

    constexpr bool operator==(const Units &) const = default;

private:
    int m_twipsPerPixel;
};

} // namespace tk
