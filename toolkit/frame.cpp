// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame and its etched border.
#include "frame.h"

#include "canvas.h"
#include "platform.h"

namespace tk {

namespace {

void outline(Picture &picture, const Rect &r, const Rect &clip, Rgb32 colour)
{
    for (const Rect &side : { Rect { r.left, r.top, r.width, 1 }, Rect { r.left, r.bottom(), r.width, 1 },
                              Rect { r.left, r.top, 1, r.height }, Rect { r.right(), r.top, 1, r.height } })
        picture.fill(side.intersected(clip), colour);
}

} // namespace

Frame::Frame(Canvas &canvas, String name, const FrameDesign &design)
    : Control(canvas, std::move(name), true),
      m_rect(canvas.units().pixels(design.rect)),
      m_back(design.back)
{
}

Rect Frame::place(const TwipsRect &rect) const
{
    return canvas().units().pixels(rect).translated(m_rect.left, m_rect.top);
}

void Frame::draw(Picture &picture, const Rect &clip) const
{
    Platform &platform = canvas().platform();
    const Rect area = clip.intersected(m_rect);
    picture.fill(area, platform.resolve(m_back));
    // Etched: a shadow line with a highlight line inside and below it.
    outline(picture, m_rect.adjusted(0, 0, -1, -1), area,
            platform.systemColour(Colour::System::ButtonShadow));
    outline(picture, m_rect.adjusted(1, 1, 0, 0), area,
            platform.systemColour(Colour::System::ButtonHighlight));
}

} // namespace tk
