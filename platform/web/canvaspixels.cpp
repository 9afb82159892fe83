// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixels in the order a canvas takes them. The loops are functions of their
// own that call nothing: Asyncify leaves them as the compiler made them.
#include "canvaspixels.h"

namespace web {

void toCanvasOrder(const tk::Picture &picture, const tk::Rect &area, std::vector<std::uint32_t> &out)
{
    out.resize(std::size_t(area.width) * std::size_t(area.height));
    std::uint32_t *to = out.data();
    for (int y = area.top; y < area.top + area.height; ++y) {
        const tk::Rgb32 *from = picture.row(y) + area.left;
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t p = from[x];
            *to++ = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
        }
    }
}

void fromCanvasOrder(const std::vector<std::uint32_t> &pixels, const tk::Rect &area,
                     tk::Picture &picture)
{
    const std::uint32_t *from = pixels.data();
    for (int y = area.top; y < area.top + area.height; ++y) {
        tk::Rgb32 *to = picture.row(y) + area.left;
        for (int x = 0; x < area.width; ++x) {
            const std::uint32_t p = *from++;
            to[x] = 0xff000000u | (p & 0x0000ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
        }
    }
}

} // namespace web
