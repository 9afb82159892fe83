// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which pixel of a window's picture the screen shows where, when the
// desktop is scaled: the painting and the pointer agree through these.
// Each works on one coordinate, x or y alike.
#pragma once

#include <QtGlobal>

namespace qt {

//! The pixel of a picture \a size pixels long that device pixel \a device
//! shows at the device pixel ratio \a ratio: the nearest one, half up, so
//! that nothing is smoothed; the last device pixels show the last pixel.
int shownPixel(int device, qreal ratio, int size);

//! The pixel of a picture \a size pixels long that the screen shows under
//! the pointer, from the logical position \a position that Qt reports at
//! \a ratio: the one shownPixel() puts on the device pixel under the
//! pointer. Holds for each way Qt reports positions: whole logical pixels
//! (Qt 6.4: the device position divided by the ratio, rounded) and the
//! device position divided by the ratio, fractional where it is (Qt 6.8).
//! Outside the picture (a held button reports positions beyond the
//! window) it is a pixel outside the picture.
int pointerPixel(qreal position, qreal ratio, int size);

} // namespace qt
