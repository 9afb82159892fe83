// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A frame: a bordered area of a window that holds labels of its own.
#pragma once

#include "colour.h"
#include "control.h"
#include "units.h"

namespace tk {

struct FrameDesign
{
    TwipsRect rect; // in the window's client area
    Colour back = Colour::system(Colour::System::ButtonFace);
};

/*!
    A frame without a caption, with an etched border. Controls placed in it
    have their positions in twips from its top-left corner and are drawn
    inside it only. Like any windowed control it lies above the window's
    own labels, and the pointer over it goes to it, not to the window.
*/
class Frame : public Control
{
public:
    Frame(Canvas &canvas, String name, const FrameDesign &design);

    Rect bounds() const override { return m_rect; }
    void draw(Picture &picture, const Rect &clip) const override;
    bool canTakePointer() const override { return true; }
    bool takesPointer(Point pixel) const override { return m_rect.contains(pixel); }

    //! The pixels of a rectangle given in twips from the frame's corner.
    Rect place(const TwipsRect &rect) const;

private:
    Rect m_rect;
    Colour m_back;
};

} // namespace tk
