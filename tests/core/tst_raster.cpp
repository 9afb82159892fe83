// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exact rasterisation of wide lines and circles, against the plain
// definition: pixels whose centre lies within the radius.
#include "game/course.h"
#include "toolkit/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <cmath>

using tk::raster::Disc;
using tk::raster::WideLine;

namespace {

// Returns the Euclidean distance from p to the closed segment ab. The projection parameter t is
// clamped to [0, 1], so a point beyond either end measures to that endpoint. When a and b
// coincide, len2 is 0 and t stays 0, giving the distance to a: p (13, 14) with a = b = (10, 10)
// gives 5.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Spans are inclusive at both ends, so a span with x0 == x1 covers exactly one pixel.
bool inSpan(const tk::raster::Span &s, int x)
{
    return x >= s.x0 && x <= s.x1;
}

struct LineCase
{
    std::string name;
    int x1, y1, x2, y2;
};

// Each course segment's coordinates are divided by 15 with integer division, which truncates. Two
// extra cases cover a zero-length line and a line far steeper than it is wide.
std::vector<LineCase> lineCases()
{
    std::vector<LineCase> cases;
    for (int k = 0; k < game::CourseLength; ++k) {
        const auto &e = game::Course[std::size_t(k)];
        cases.push_back({ "segment " + std::to_string(k), e.end1.x / 15, e.end1.y / 15,
                          e.end2.x / 15, e.end2.y / 15 });
    }
    cases.push_back({ "a single point", 10, 10, 10, 10 });
    cases.push_back({ "steep", 0, 0, 3, 200 });
    return cases;
}

TEST(Raster, DiscArea)
{
    const struct
    {
        const char *name;
        int size, pixels;
    } cases[] = { { "target at 96 dpi", 9, 69 }, { "goal at 96 dpi", 18, 256 }, { "single pixel", 1, 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Disc disc(100, 50, c.size);
        EXPECT_EQ(disc.bounds(), (tk::Rect { 100, 50, c.size, c.size }));
        // count adds each row's inclusive span width. The scan runs from y 40 to 79 + size, which
        // starts ten rows above the square and ends past its bottom, so rows outside the square
        // must come back empty.
        int count = 0;
        for (int y = 40; y < 80 + c.size; ++y) {
            const auto span = disc.row(y);
            if (span.empty())
                continue;
            EXPECT_TRUE(span.x0 >= 100 && span.x1 < 100 + c.size) << "a circle stays inside its square";
            count += span.x1 - span.x0 + 1;
        }
        EXPECT_EQ(count, c.pixels);
        // The circle reaches every edge of its square.
        EXPECT_TRUE(!disc.row(50).empty() && !disc.row(50 + c.size - 1).empty()) << "top and bottom rows";
        EXPECT_EQ(disc.row(50 + c.size / 2).x0, 100) << "left edge";
        EXPECT_EQ(disc.row(50 + c.size / 2).x1, 100 + c.size - 1) << "right edge";
    }
}

TEST(Raster, DiscIsSymmetric)
{
    for (int size : { 9, 11, 18, 23 }) {
        const Disc disc(0, 0, size);
        for (int y = 0; y < size; ++y) {
            // Row y is compared with its mirror row size - 1 - y; for size 9, row 1 pairs with row
            // 7. Then x0 == size - 1 - x1 means equal margins on the left and right, as with span
            // 2..6 in a 9-pixel square.
            const auto a = disc.row(y), b = disc.row(size - 1 - y);
            EXPECT_EQ(a, b) << "size " << size << " row " << y;
            EXPECT_EQ(a.x0, size - 1 - a.x1) << "size " << size << " row " << y << " not centred";
        }
    }
}

TEST(Raster, WideLineMatchesDefinition)
{
    for (const LineCase &c : lineCases()) {
        SCOPED_TRACE(c.name);
        // Width 20 gives a radius of 10 about the segment, the threshold used below. The bounds
        // are widened by 3 pixels on every side so that pixels just outside the drawn area are
        // also checked as not drawn.
        const WideLine line(c.x1, c.y1, c.x2, c.y2, 20);
        const tk::Rect area = line.bounds().adjusted(-3, -3, 3, 3);
        for (int y = area.top; y <= area.bottom(); ++y) {
            const auto span = line.row(y);
            for (int x = area.left; x <= area.right(); ++x) {
                const double d = distanceToSegment(x, y, c.x1, c.y1, c.x2, c.y2);
                // Exactly on the edge either answer is within rounding.
                if (std::abs(d - 10.0) < 1e-9)
                    continue;
                const bool inside = d < 10.0;
                // ASSERT stops the test at the first wrong pixel instead of reporting every pixel
                // of a bad line.
                ASSERT_EQ(inSpan(span, x), inside)
                        << "pixel (" << x << ", " << y << ") at distance " << d
                        << (inside ? " missing" : " drawn");
            }
        }
    }
}

} // namespace
