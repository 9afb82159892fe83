// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shortest 4-connected way across a picture, as a careful player would
// move: through passable pixels only, to the first pixel of the goal.
#pragma once

#include <QPoint>
#include <QSize>

#include <algorithm>
#include <deque>
#include <vector>

namespace testing {

/*!
    The pixels after \a from up to and including the nearest one for which
    \a isGoal holds, every one passable; empty when there is no way.
    \a from itself need not be passable.
*/
template <class Passable, class Goal>
std::vector<QPoint> findWay(QSize size, QPoint from, Passable isPassable, Goal isGoal)
{
    const int w = size.width(), h = size.height();
    std::vector<int> parent(std::size_t(w * h), -1);
    const int start = from.y() * w + from.x();
    parent[std::size_t(start)] = start;
    std::deque<int> queue { start };
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        for (QPoint d : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const QPoint q = QPoint(i % w, i / w) + d;
            if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                continue;
            const int qi = q.y() * w + q.x();
            if (parent[std::size_t(qi)] >= 0 || !isPassable(q))
                continue;
            parent[std::size_t(qi)] = i;
            if (isGoal(q)) {
                std::vector<QPoint> way;
                for (int j = qi; j != start; j = parent[std::size_t(j)])
                    way.emplace_back(j % w, j / w);
                std::reverse(way.begin(), way.end());
                return way;
            }
            queue.push_back(qi);
        }
    }
    return {};
}

} // namespace testing
