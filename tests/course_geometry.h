// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's pixels worked out from the course table by the plain
// definitions, independently of the toolkit's rasteriser.
#pragma once

#include "game/course.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

namespace testing {

inline int px(int twips, int twipsPerPixel = 15)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

inline const game::CourseEntry &entry(int k)
{
    return game::Course[std::size_t(k)];
}

//! Target k covers the pixels whose centre lies within half its size of
//! the centre of its square.
inline bool inTarget(int k, int x, int y, int tpp = 15)
{
    const auto &t = entry(k).target;
    const int left = px(t.left, tpp), top = px(t.top, tpp), size = px(t.width, tpp);
    const double cx = left + (size - 1) / 2.0, cy = top + (size - 1) / 2.0, r = size / 2.0;
    return x >= left && x < left + size && y >= top && y < top + size
            && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

inline QPoint targetCentre(int k, int tpp = 15)
{
    const auto &t = entry(k).target;
    const int size = px(t.width, tpp);
    return { px(t.left, tpp) + (size - 1) / 2, px(t.top, tpp) + (size - 1) / 2 };
}

inline double segmentDistance(int k, double x, double y, int tpp = 15)
{
    const double ax = px(entry(k).end1.x, tpp), ay = px(entry(k).end1.y, tpp);
    const double bx = px(entry(k).end2.x, tpp), by = px(entry(k).end2.y, tpp);
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

//! Segment k covers the pixels whose centre lies within 10 pixels of it.
//! Pixels a hair off the edge count as either.
enum class Cover { No, Yes, Edge };
inline Cover segmentCover(int k, int x, int y, int tpp = 15)
{
    const double d = segmentDistance(k, x, y, tpp);
    if (std::abs(d - 10.0) < 1e-9)
        return Cover::Edge;
    return d < 10.0 ? Cover::Yes : Cover::No;
}

} // namespace testing
