// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines and shapes: controls that fill whole pixels, row by row.
#pragma once

#include "colour.h"
#include "control.h"
#include "raster.h"
#include "units.h"

#include <vector>

namespace tk {

struct LineDesign
{
    TwipsPoint from;
    TwipsPoint to;
    Colour colour;
    int widthPixels = 1;
    bool visible = true;
};

struct ShapeDesign
{
    TwipsRect rect; // a square: the shape is the circle inscribed in it
    Colour fill;
    bool visible = true;
};

/*!
    A control of one colour whose pixels are a span per row, worked out once:
    a line with round ends (its width in pixels, which does not scale), or a
    filled circle, outline and interior in the same colour. It takes no
    pointer input.
*/
class Figure : public Control
{
public:
    Figure(Canvas &canvas, String name, const LineDesign &design);
    Figure(Canvas &canvas, String name, const ShapeDesign &design);

    Rect bounds() const override { return m_bounds; }
    void draw(Picture &picture, const Rect &clip) const override;

private:
    Rect m_bounds;
    std::vector<raster::Span> m_rows; // from m_bounds.top down
    Colour m_colour;
};

using Line = Figure;
using Shape = Figure;

} // namespace tk
