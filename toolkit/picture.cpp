// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture of 32-bit pixels.
#include "picture.h"

#include <algorithm>
#include <utility>

namespace tk {

// The owned buffer holds width times height pixels, each zeroed by the vector; a negative side
// counts as 0 for the allocation. Rows are packed, so the stride is the width.
Picture::Picture(Size size)
    : m_size(size), m_own(std::size_t(std::max(size.width, 0)) * std::size_t(std::max(size.height, 0))),
      m_bits(m_own.data()), m_stride(size.width)
{
}

Picture::Picture(Size size, Rgb32 *bits, std::ptrdiff_t stride)
    : m_size(size), m_bits(bits), m_stride(stride)
{
}

// The moved-from picture is left null, with an empty size and a zero stride. Moving the vector
// keeps its buffer, so m_bits still points at the moved pixels.
Picture::Picture(Picture &&other) noexcept
    : m_size(std::exchange(other.m_size, {})), m_own(std::move(other.m_own)),
      m_bits(std::exchange(other.m_bits, nullptr)), m_stride(std::exchange(other.m_stride, 0))
{
}

Picture &Picture::operator=(Picture &&other) noexcept
{
    m_size = std::exchange(other.m_size, {});
    m_own = std::move(other.m_own);
    m_bits = std::exchange(other.m_bits, nullptr);
    m_stride = std::exchange(other.m_stride, 0);
    return *this;
}

void Picture::fill(const Rect &area, Rgb32 colour)
{
    // Clipping first means any part of area outside the picture is ignored; an empty result runs
    // no rows.
    const Rect r = area.intersected(rect());
    for (int y = r.top; y <= r.bottom(); ++y)
        std::fill_n(row(y) + r.left, r.width, colour);
}

void Picture::copy(const Picture &from, const Rect &source, Point to, const Rect &clip)
{
    // target is where pixels land here, cut to clip and to this picture. needed maps it into
    // from's coordinates by (dx, dy) and cuts it to from, so both sides stay in bounds. E.g.
    // source at (10, 5) and to at (2, 3) give dx = 8 and dy = 2, so from's row 7 lands on row 5
    // and from's column 12 on column 4.
    const Rect target = Rect { to.x, to.y, source.width, source.height }.intersected(clip).intersected(rect());
    const int dx = source.left - to.x, dy = source.top - to.y;
    const Rect needed = target.translated(dx, dy).intersected(from.rect());
    if (needed.isEmpty())
        return;
    for (int y = needed.top; y <= needed.bottom(); ++y)
        std::copy_n(from.row(y) + needed.left, needed.width, row(y - dy) + needed.left - dx);
}

} // namespace tk
