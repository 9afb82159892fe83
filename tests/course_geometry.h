// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The course's pixels worked out from the course table (designgeometry.h),
// with Qt's points for the tests that drive Qt.
#pragma once

#include "designgeometry.h"

#include <QPoint>

namespace testing {

using design::Cover;
using design::entry;
using design::inTarget;
using design::px;
using design::segmentCover;
using design::segmentDistance;

inline QPoint targetCentre(int k, int tpp = 15)
{
    const tk::Point p = design::targetCentre(k, tpp);
    return { p.x, p.y };
}

} // namespace testing
