// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact rasterisation of the course's wide lines and circles, as runs of
// whole pixels per row.  A pixel's centre is its integer position.
#pragma once

#include "geometry.h"

#include <optional>

namespace tk::raster {

//! The pixels x0..x1 (both included) of one row.
struct Span
{
    int x0 = 0;
    int x1 = -1;
    constexpr bool empty() const { return x1 < x0; }
    constexpr bool operator==(const Span &) const = default;
};

/*!
    A line \a width pixels wide with round ends: every pixel whose centre lies
    within width / 2 of the piece from (x1, y1) to (x2, y2).
*/
class WideLine
{
public:
    WideLine(int x1, int y1, int x2, int y2, int width);
    Rect bounds() const { return m_bounds; }
    //! The line's pixels in row \a y; empty outside bounds().
    Span row(int y) const;

private:
    double m_ax, m_ay, m_bx, m_by, m_r;
    Rect m_bounds;
};

/*!
    The circle inscribed in the square of \a size pixels at (left, top):
    every pixel of the square whose centre lies within size / 2 of the
    square's centre. A 9-pixel circle has 69 pixels, an 18-pixel one 256.
*/
class Disc
{
public:
    Disc(int left, int top, int size);
    Rect bounds() const { return m_bounds; }
    Span row(int y) const;

private:
    Rect m_bounds;
};

} // namespace tk::raster
