// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game window's designs put things, in whole pixels of a screen:
// the client area, the two labels, and the course worked out from its table
// by the plain definitions, independently of the toolkit's rasteriser.
// Standard C++ only, for every test on every platform.
#pragma once

#include "game/course.h"
#include "game/form1design.h"

#include "toolkit/geometry.h"
#include "toolkit/units.h"

#include <algorithm>
#include <cmath>

namespace testing::design {

//! The units of a screen at 96 dpi, where a pixel is 15 twips.
inline constexpr tk::Units Screen96 { 15 };

//! The game window's client area, from its design.
inline tk::Size clientPixels(tk::Units units = Screen96)
{
    return { units.pixels(game::WindowDesign.client.width), units.pixels(game::WindowDesign.client.height) };
}
//! The start label's rectangle in the client area.
inline tk::Rect label1Pixels(tk::Units units = Screen96)
{
    return units.pixels(game::Label1Design.rect);
}
//! The Help label's rectangle in the client area.
inline tk::Rect label5Pixels(tk::Units units = Screen96)
{
    return units.pixels(game::Label5Design.rect);
}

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

//! The middle pixel of target (or goal) k.
inline tk::Point targetCentre(int k, int tpp = 15)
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

} // namespace testing::design
