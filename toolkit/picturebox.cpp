// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture box.
#include "picturebox.h"

#include "canvas.h"
#include "platform.h"

#include <algorithm>

namespace tk {

namespace {

// One pixel wide: the top and left sides in \a topLeft, the others in \a bottomRight.
void edge(Picture &picture, const Rect &r, const Rect &clip, Rgb32 topLeft, Rgb32 bottomRight)
{
    // The top and left runs stop one pixel short, so the bottom-right colour owns the top-right
    // and bottom-left corner pixels. E.g. a 10 by 4 rect gets a top run of 9 pixels and a left run
    // of 3, while the bottom run and the right column cover the full width and height.
    picture.fill(Rect { r.left, r.top, r.width - 1, 1 }.intersected(clip), topLeft);
    picture.fill(Rect { r.left, r.top, 1, r.height - 1 }.intersected(clip), topLeft);
    picture.fill(Rect { r.left, r.bottom(), r.width, 1 }.intersected(clip), bottomRight);
    picture.fill(Rect { r.right(), r.top, 1, r.height }.intersected(clip), bottomRight);
}

} // namespace

// The design's rect is in twips and is turned into pixels once, with the canvas's units. The image
// is held by reference, so it must outlive the box.
PictureBox::PictureBox(Canvas &canvas, String name, const PictureBoxDesign &design,
                       const Image &image)
    : Control(canvas, std::move(name), true),
      m_rect(canvas.units().pixels(design.rect)),
      m_image(image),
      m_pointer(design.pointer),
      m_toolTip(design.toolTip)
{
}

void PictureBox::draw(Picture &picture, const Rect &clip) const
{
    Platform &platform = canvas().platform();
    // All drawing is confined to the part of the box inside clip. The outer ring is shadow over
    // highlight and the inner ring dark shadow over light, which makes the box look sunken.
    const Rect area = clip.intersected(m_rect);
    picture.fill(area, platform.systemColour(Colour::System::ButtonFace));
    edge(picture, m_rect, area, platform.systemColour(Colour::System::ButtonShadow),
         platform.systemColour(Colour::System::ButtonHighlight));
    edge(picture, m_rect.adjusted(1, 1, -1, -1), area,
         platform.systemColour(Colour::System::DarkShadow),
         platform.systemColour(Colour::System::ButtonLight));
    const Rect in = inside();
    // The image sits at the inside's top-left at its own size and is cut to both the inside and
    // the clip.
    const Rect shown = Rect { in.left, in.top, m_image.size.width, m_image.size.height }
                               .intersected(in)
                               .intersected(area);
    for (int y = shown.top; y <= shown.bottom(); ++y) {
        // Image rows are packed, so picture row y reads image row y - in.top in steps of the image
        // width. shown.left - in.left skips any columns cut off on the left.
        const Rgb32 *from = m_image.pixels.data() + std::size_t(y - in.top) * std::size_t(m_image.size.width);
        std::copy_n(from + (shown.left - in.left), shown.width, picture.row(y) + shown.left);
    }
}

} // namespace tk
