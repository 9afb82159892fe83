// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls a window draws into its own picture, in its drawing order.
#pragma once

#include "geometry.h"
#include "picture.h"
#include "pointer.h"
#include "text.h"

#include <functional>

namespace tk {

class Canvas;

//! One control drawn into its window's picture, in the window's list order.
class Control
{
public:
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const String &name() const { return m_name; }
    bool visible() const { return m_visible; }
    //! Takes effect in the picture when the running handler returns.
    void setVisible(bool visible);

    //! The pixels the control may touch in its window's picture.
    virtual Rect bounds() const = 0;
    //! Draws the control's pixels inside \a clip.
    virtual void draw(Picture &picture, const Rect &clip) const = 0;
    //! Whether the control ever takes the pointer: lines and shapes never do.
    virtual bool canTakePointer() const { return false; }
    //! Whether the pointer at \a pixel is over this control rather than what lies beneath.
    virtual bool takesPointer(Point) const { return false; }
    //! The pointer shown over the control.
    virtual Pointer pointer() const { return {}; }
    virtual StringView toolTip() const { return {}; }

    //! The Click event: bound by the window's design, empty when unhandled.
    std::function<void()> click;

protected:
    Control(Canvas &canvas, String name, bool visible);
    //! The control's look changed within bounds().
    void changed();
    Canvas &canvas() const { return m_canvas; }

private:
    Canvas &m_canvas;
    String m_name;
    bool m_visible;
};

} // namespace tk
