// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed course: 21 segments and 21 targets, in twips of the client area.
#pragma once

#include "toolkit/units.h"

#include <array>

namespace game {

struct CourseEntry
{
    tk::TwipsPoint end1;   // segment k from end 1 ...
    tk::TwipsPoint end2;   // ... to end 2
    tk::TwipsRect target;  // the square that target k is inscribed in
};

inline constexpr int CourseLength = 21;
inline constexpr int GoalIndex = 20;
inline constexpr int SegmentWidthPixels = 20;

// Used exactly as designed: no target is centred on a segment's end.
inline constexpr std::array<CourseEntry, CourseLength> Course = { {
        { { 5685, 3480 }, { 4545, 3240 }, { 4410, 3180, 135, 135 } },
        { { 6600, 4440 }, { 4560, 3240 }, { 6600, 4440, 135, 135 } },
        { { 9480, 3690 }, { 6105, 4035 }, { 9450, 3630, 135, 135 } },
        { { 7935, 3930 }, { 7995, 5325 }, { 7935, 5340, 135, 135 } },
        { { 7980, 4545 }, { 9510, 4365 }, { 9495, 4305, 135, 135 } },
        { { 9450, 5580 }, { 8760, 4590 }, { 4965, 3330, 135, 135 } },
        { { 9435, 5580 }, { 7305, 6240 }, { 7185, 6105, 135, 135 } },
        { { 7275, 4395 }, { 7305, 6240 }, { 7200, 4245, 135, 135 } },
        { { 9435, 5565 }, { 9390, 7680 }, { 9330, 7680, 135, 135 } },
        { { 9390, 7665 }, { 375, 7665 }, { 6435, 4320, 135, 135 } },
        { { 375, 7020 }, { 375, 7635 }, { 315, 6885, 135, 135 } },
        { { 8895, 7005 }, { 375, 7005 }, { 8925, 6930, 135, 135 } },
        { { 375, 6930 }, { 375, 3945 }, { 300, 3780, 135, 135 } },
        { { 420, 6315 }, { 6495, 6330 }, { 6525, 6270, 135, 135 } },
        { { 3885, 6255 }, { 435, 3030 }, { 300, 2925, 135, 135 } },
        { { 435, 3045 }, { 6240, 5700 }, { 8625, 7620, 135, 135 } },
        { { 495, 1665 }, { 6255, 5700 }, { 330, 1545, 135, 135 } },
        { { 480, 1665 }, { 4305, 225 }, { 4305, 120, 135, 135 } },
        { { 4305, 225 }, { 3330, 2115 }, { 3210, 2115, 135, 135 } },
        { { 3330, 2115 }, { 8115, 735 }, { 8130, 615, 135, 135 } },
        { { 4560, 3240 }, { 8100, 735 }, { 6675, 3090, 270, 270 } },
} };

} // namespace game
