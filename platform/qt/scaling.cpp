// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scaling.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

// A whole device position comes back from the division by the ratio and
// the multiplication by it a hair below or above itself.
constexpr qreal Slack = 1.0 / 1024;

} // namespace

int shownPixel(int device, qreal ratio, int size)
{
    return std::clamp(int(std::floor(device / ratio + 0.5)), 0, size - 1);
}

int pointerPixel(qreal position, qreal ratio, int size)
{
    // A whole logical position is a pixel as shown: Qt 6.4 rounds as
    // shownPixel() does, and a device position divided by the ratio is
    // whole only where its device pixel shows that very pixel.
    const qreal whole = std::round(position);
    if (std::abs(position - whole) < Slack / ratio)
        return int(whole);
    // Else it is a device position divided by the ratio, in the device
    // pixel the pointer is on.
    const int device = int(std::floor(position * ratio + Slack));
    if (device < 0 || device >= int(std::ceil(size * ratio)))
        return int(std::floor(position));
    return shownPixel(device, ratio, size);
}

} // namespace qt
