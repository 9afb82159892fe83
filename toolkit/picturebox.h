// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture box: a picture inside a sunken border.
#pragma once

#include "control.h"
#include "units.h"

namespace tk {

struct Image;

struct PictureBoxDesign
{
    TwipsRect rect;      // in the window's client area
    StringView picture;  // resource name of the picture
    Pointer pointer;
    StringView toolTip;  // empty: none
};

/*!
    A picture box with the sunken border of a windowed control, filled with
    the button-face colour. Its picture is drawn at its own size from the
    top-left corner inside the border; what does not fit is cut off. Like
    any windowed control it lies above the window's own labels.
*/
class PictureBox : public Control
{
public:
    PictureBox(Canvas &canvas, String name, const PictureBoxDesign &design, const Image &image);

    Rect bounds() const override { return m_rect; }
    void draw(Picture &picture, const Rect &clip) const override;
    bool canTakePointer() const override { return true; }
    bool takesPointer(Point pixel) const override { return m_rect.contains(pixel); }
    Pointer pointer() const override { return m_pointer; }
    StringView toolTip() const override { return m_toolTip; }

    //! The area inside the border, where the picture is drawn.
    Rect inside() const { return m_rect.adjusted(BorderPixels, BorderPixels, -BorderPixels, -BorderPixels); }

    static constexpr int BorderPixels = 2;

private:
    Rect m_rect;
    const Image &m_image;
    Pointer m_pointer;
    StringView m_toolTip;
};

} // namespace tk
