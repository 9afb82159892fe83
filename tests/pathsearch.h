// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shortest 4-connected way across a picture, as a careful player would
// move: through passable pixels only, to the first pixel of the goal.
// Standard C++ only, for every test on every platform.
#pragma once

#include "toolkit/geometry.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace testing {

/*!
    The pixels after \a from up to and including the nearest one for which
    \a isGoal holds, every one passable; empty when there is no way.
    \a from itself need not be passable.
*/
template <class Passable, class Goal>
std::vector<tk::Point> findWay(tk::Size size, tk::Point from, Passable isPassable, Goal isGoal)
{
    const int w = size.width, h = size.height;
    std::vector<int> parent(std::size_t(w * h), -1);
    const int start = from.y * w + from.x;
    parent[std::size_t(start)] = start;
    std::deque<int> queue { start };
    constexpr std::array<tk::Point, 4> Steps { { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } } };
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        for (tk::Point d : Steps) {
            const tk::Point q { i % w + d.x, i / w + d.y };
            if (q.x < 0 || q.y < 0 || q.x >= w || q.y >= h)
                continue;
            const int qi = q.y * w + q.x;
            if (parent[std::size_t(qi)] >= 0 || !isPassable(q))
                continue;
            parent[std::size_t(qi)] = i;
            if (isGoal(q)) {
                std::vector<tk::Point> way;
                for (int j = qi; j != start; j = parent[std::size_t(j)])
                    way.push_back({ j % w, j / w });
                std::reverse(way.begin(), way.end());
                return way;
            }
            queue.push_back(qi);
        }
    }
    return {};
}

} // namespace testing
