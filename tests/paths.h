// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The way a careful player takes across a picture (pathsearch.h), with Qt's
// points for the tests that drive Qt.
#pragma once

#include "pathsearch.h"

#include <QPoint>
#include <QSize>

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
    const std::vector<tk::Point> way = findWay(
            tk::Size { size.width(), size.height() }, tk::Point { from.x(), from.y() },
            [&](tk::Point p) { return isPassable(QPoint(p.x, p.y)); },
            [&](tk::Point p) { return isGoal(QPoint(p.x, p.y)); });
    std::vector<QPoint> points;
    points.reserve(way.size());
    for (tk::Point p : way)
        points.emplace_back(p.x, p.y);
    return points;
}

} // namespace testing
