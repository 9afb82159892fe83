// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixel positions, sizes and rectangles of a window's picture.
#pragma once

#include <algorithm>

namespace tk {

struct Point
{
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point &) const = default;
};

struct Size
{
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size &) const = default;
};

//! A rectangle of whole pixels; right() and bottom() are its last pixels.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // The corners are inclusive: (2,3) to (5,3) gives width 4 and height 1.
    static constexpr Rect fromCorners(int left, int top, int right, int bottom)
    {
        return { left, top, right - left + 1, bottom - top + 1 };
    }

    // For a zero-width rectangle, right() is left - 1 and bottom() is top - 1, so no pixel lies
    // inside it.
    constexpr int right() const { return left + width - 1; }
    constexpr int bottom() const { return top + height - 1; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr Point topLeft() const { return { left, top }; }
    // On even sizes it takes the pixel up and left of the middle: width 4 from 0 gives x 1.
    constexpr Point centre() const { return { left + (width - 1) / 2, top + (height - 1) / 2 }; }
    constexpr Size size() const { return { width, height }; }

    // The bounds are inclusive; an empty rectangle contains no point, because its right lies
    // before its left.
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom();
    }
    constexpr Rect intersected(const Rect &o) const
    {
        const int l = std::max(left, o.left), t = std::max(top, o.top);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // With no overlap, the result is zero-sized at the larger corner: 0..4 and 6..9 give left
        // 6 and width 0.
        return r < l || b < t ? Rect { l, t, 0, 0 } : fromCorners(l, t, r, b);
    }
    constexpr bool intersects(const Rect &o) const { return !intersected(o).isEmpty(); }
    constexpr Rect united(const Rect &o) const
    {
        // Empty rectangles are skipped, so a union can start from an empty Rect and grow.
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        return fromCorners(std::min(left, o.left), std::min(top, o.top),
                           std::max(right(), o.right()), std::max(bottom(), o.bottom()));
    }
    constexpr Rect translated(int dx, int dy) const { return { left + dx, top + dy, width, height }; }
    constexpr Rect adjusted(int dl, int dt, int dr, int db) const
    {
        // Moves each edge by its own delta: adjusted(0, 0, -1, -1) drops the last column and row.
        return fromCorners(left + dl, top + dt, right() + dr, bottom() + db);
    }

    constexpr bool operator==(const Rect &) const = default;
};

} // namespace tk
