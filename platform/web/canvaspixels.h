// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixels in the order a canvas takes them: the picture's 0xFFRRGGBB words
// are bytes B, G, R, A in memory; ImageData's are R, G, B, A. The page puts
// such a copy straight from the module's heap, with no loop of its own.
#pragma once

#include "toolkit/geometry.h"
#include "toolkit/picture.h"

#include <cstdint>
#include <vector>

namespace web {

//! The pixels of \a area of \a picture in canvas order, row after row, into \a out.
void toCanvasOrder(const tk::Picture &picture, const tk::Rect &area, std::vector<std::uint32_t> &out);
//! Puts \a pixels, in canvas order, back into \a area of \a picture, opaque.
void fromCanvasOrder(const std::vector<std::uint32_t> &pixels, const tk::Rect &area,
                     tk::Picture &picture);

} // namespace web
