// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture of 32-bit pixels: what a window shows and what read-back reads.
#pragma once

#include "colour.h"
#include "geometry.h"

#include <cstddef>
#include <vector>

namespace tk {

/*!
    Rows of 0xFFRRGGBB pixels, top row first. The memory is the picture's own,
    or lent by whoever shows it (a window system's bitmap), so that what is
    drawn here is what the screen shows with no copy in between.
*/
class Picture
{
public:
    Picture() = default;
    //! A picture with memory of its own, every pixel 0.
    explicit Picture(Size size);
    //! A picture in memory lent by the caller: \a stride pixels from row to row.
    Picture(Size size, Rgb32 *bits, std::ptrdiff_t stride);

    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;
    Picture(Picture &&other) noexcept;
    Picture &operator=(Picture &&other) noexcept;

    Size size() const { return m_size; }
    Rect rect() const { return { 0, 0, m_size.width, m_size.height }; }
    bool isNull() const { return m_bits == nullptr; }

    Rgb32 *row(int y) { return m_bits + y * m_stride; }
    const Rgb32 *row(int y) const { return m_bits + y * m_stride; }
    std::ptrdiff_t stride() const { return m_stride; }
    //! The pixel at \a p, which must lie inside.
    Rgb32 pixel(Point p) const { return row(p.y)[p.x]; }

    //! Fills the part of \a area inside the picture.
    void fill(const Rect &area, Rgb32 colour);
    //! Copies \a from's pixels in \a source to \a to, clipped to \a clip and to this picture.
    void copy(const Picture &from, const Rect &source, Point to, const Rect &clip);

private:
    Size m_size;
    std::vector<Rgb32> m_own;
    Rgb32 *m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
};

} // namespace tk
