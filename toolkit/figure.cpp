// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines and shapes.
#include "figure.h"

#include "canvas.h"
#include "platform.h"

#include <algorithm>

namespace tk {

namespace {

// One span per pixel row of the bounds, top row first, so draw() finds row y at index y minus
// bounds.top.
template <class Raster>
std::vector<raster::Span> rowsOf(const Raster &raster)
{
    std::vector<raster::Span> rows;
    const Rect b = raster.bounds();
    for (int y = b.top; y <= b.bottom(); ++y)
        rows.push_back(raster.row(y));
    return rows;
}

// Endpoints go from twips to pixels; the width is already in pixels and is not scaled.
raster::WideLine rasterOf(const LineDesign &d, Units u)
{
    return { u.pixels(d.from.x), u.pixels(d.from.y), u.pixels(d.to.x), u.pixels(d.to.y),
             d.widthPixels };
}

// The diameter comes from the square's width alone; its height is not read.
raster::Disc rasterOf(const ShapeDesign &d, Units u)
{
    return { u.pixels(d.rect.left), u.pixels(d.rect.top), u.pixels(d.rect.width) };
}

} // namespace

// Bounds and rows come from two rasters built from the same design and units, so the rows line up
// with the bounds.
Figure::Figure(Canvas &canvas, String name, const LineDesign &design)
    : Control(canvas, std::move(name), design.visible),
      m_bounds(rasterOf(design, canvas.units()).bounds()),
      m_rows(rowsOf(rasterOf(design, canvas.units()))),
      m_colour(design.colour)
{
}

Figure::Figure(Canvas &canvas, String name, const ShapeDesign &design)
    : Control(canvas, std::move(name), design.visible),
      m_bounds(rasterOf(design, canvas.units()).bounds()),
      m_rows(rowsOf(rasterOf(design, canvas.units()))),
      m_colour(design.fill)
{
}

void Figure::draw(Picture &picture, const Rect &clip) const
{
    // Clipping to the bounds keeps every y a valid index into m_rows and a row of the picture.
    const Rect area = clip.intersected(m_bounds).intersected(picture.rect());
    const Rgb32 colour = canvas().platform().resolve(m_colour);
    for (int y = area.top; y <= area.bottom(); ++y) {
        const raster::Span s = m_rows[std::size_t(y - m_bounds.top)];
        // Spans are inclusive: a span of 3..9 in an area of 5..20 fills 5..9; if the span lies
        // outside the area, x0 passes x1 and the row is skipped.
        const int x0 = std::max(s.x0, area.left);
        const int x1 = std::min(s.x1, area.right());
        if (x0 <= x1)
            std::fill(picture.row(y) + x0, picture.row(y) + x1 + 1, colour);
    }
}

} // namespace tk
