// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game window's client area shows at each stage of a run, pixel by
// pixel: the course worked out from its table (course_geometry.h) in the
// colours of the screen (display.h).
#pragma once

#include "course_geometry.h"
#include "display.h"

#include "game/course.h"

#include <QPoint>
#include <QRgb>

#include <optional>

namespace testing {

/*!
    What logical pixel \a p of the client area shows at stage \a k of a run
    (0 to 20), worked out from the course table; none where the design
    leaves it open: a pixel exactly on a segment's edge, the start label's
    own pixels with its caption, the blinking goal.
*/
inline std::optional<QRgb> expectedAtStage(int k, QPoint p)
{
    using namespace display::look;
    if (inTarget(k, p.x(), p.y())) {
        if (k == game::GoalIndex)
            return std::nullopt;
        return Red;
    }
    bool edge = false;
    for (int j = 0; j <= k; ++j) {
        switch (segmentCover(j, p.x(), p.y())) {
        case Cover::Yes:
            return PaleYellow;
        case Cover::Edge:
            edge = true;
            break;
        case Cover::No:
            break;
        }
    }
    if (edge || Label1.contains(p))
        return std::nullopt;
    return Blue;
}

} // namespace testing
