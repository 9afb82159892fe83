// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact rasterisation of the course's wide lines and circles.
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace tk::raster {

namespace {

// The closed interval of x where the row y = yc meets the disc of radius r
// around (cx, cy).
std::optional<std::pair<double, double>> discRow(double cx, double cy, double r, double yc)
{
    const double dy = yc - cy;
    const double d2 = r * r - dy * dy;
    if (d2 < 0)
        return std::nullopt;
    const double h = std::sqrt(d2);
    return std::pair(cx - h, cx + h);
}

Span toPixels(double lo, double hi)
{
    // Pixels whose centre lies in [lo, hi]; a hair of slack for rounding.
    constexpr double eps = 1e-9;
    return { int(std::ceil(lo - eps)), int(std::floor(hi + eps)) };
}

} // namespace

WideLine::WideLine(int x1, int y1, int x2, int y2, int width)
    : m_ax(x1), m_ay(y1), m_bx(x2), m_by(y2), m_r(width / 2.0)
{
    const int r = int(std::ceil(m_r));
    m_bounds = Rect::fromCorners(std::min(x1, x2) - r, std::min(y1, y2) - r,
                                 std::max(x1, x2) + r, std::max(y1, y2) + r);
}

Span WideLine::row(int y) const
{
    if (y < m_bounds.top || y > m_bounds.bottom())
        return {};

    // The capsule is the union of the two end discs and the band between
    // them; all three are convex and overlap, so their rows join into one.
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    auto take = [&](std::optional<std::pair<double, double>> iv) {
        if (iv && iv->first <= iv->second) {
            lo = std::min(lo, iv->first);
            hi = std::max(hi, iv->second);
        }
    };
    const double yc = y;
    take(discRow(m_ax, m_ay, m_r, yc));
    take(discRow(m_bx, m_by, m_r, yc));

    const double dx = m_bx - m_ax, dy = m_by - m_ay;
    const double len = std::hypot(dx, dy);
    if (len > 0) {
        // Points P = (x, yc) with 0 <= (P - A).d <= len^2 and
        // |(P - A) x d| <= r * len: three pairs of linear bounds on x.
        double bandLo = -HUGE_VAL, bandHi = HUGE_VAL;
        auto bound = [&](double a, double c, double cmin, double cmax) {
            // cmin <= a * x + c <= cmax
            if (a == 0) {
                if (c < cmin || c > cmax)
                    bandLo = HUGE_VAL, bandHi = -HUGE_VAL;
                return;
            }
            double l = (cmin - c) / a, h = (cmax - c) / a;
            if (a < 0)
                std::swap(l, h);
            bandLo = std::max(bandLo, l);
            bandHi = std::min(bandHi, h);
        };
        const double ry = yc - m_ay;
        bound(dx, -m_ax * dx + ry * dy, 0, len * len);
        bound(-dy, m_ax * dy + ry * dx, -m_r * len, m_r * len);
        take(std::pair(bandLo, bandHi));
    }
    if (lo > hi)
        return {};
    return toPixels(lo, hi);
}

Disc::Disc(int left, int top, int size)
    : m_bounds { left, top, size, size }
{
}

Span Disc::row(int y) const
{
    const double r = m_bounds.width / 2.0;
    const double cx = m_bounds.left + (m_bounds.width - 1) / 2.0;
    const double cy = m_bounds.top + (m_bounds.height - 1) / 2.0;
    const auto iv = discRow(cx, cy, r, y);
    if (!iv || y < m_bounds.top || y > m_bounds.bottom())
        return {};
    Span s = toPixels(iv->first, iv->second);
    s.x0 = std::max(s.x0, m_bounds.left);
    s.x1 = std::min(s.x1, m_bounds.right());
    return s;
}

} // namespace tk::raster
