// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's picture and the controls drawn into it.
#pragma once

#include "colour.h"
#include "control.h"
#include "picture.h"
#include "units.h"

#include <functional>
#include <memory>
#include <vector>

namespace tk {

class Platform;

/*!
    The controls of one window in drawing order, bottom first, and the
    picture they are drawn into over the window's back colour. Changes are
    collected and drawn by render(); only what changed is drawn again, and
    a read sees the picture as last drawn.
*/
class Canvas
{
public:
    Canvas(Platform &platform, Units units, Colour back);

    Platform &platform() const { return m_platform; }
    Units units() const { return m_units; }

    //! Puts \a control on top of the others.
    template <class T>
    T &add(std::unique_ptr<T> control)
    {
        T &ref = *control;
        invalidate(ref.bounds());
        if (ref.canTakePointer())
            m_pointerTargets.push_back(&ref);
        m_controls.push_back(std::move(control));
        return ref;
    }

    //! Draws into \a picture from now on, all of it anew at the next render().
    void setPicture(Picture picture);
    const Picture &picture() const { return m_picture; }

    /*!
        The colour of the displayed pixel, exactly as drawn; Colour::none()
        outside the picture. Sees the picture as last drawn.
    */
    Colour colourAt(Point pixel) const;

    //! The topmost visible control that takes the pointer at \a pixel, or null.
    Control *controlAt(Point pixel) const;

    //! Called by controls when their look changes within \a area.
    void invalidate(const Rect &area);
    //! Whether changes wait for render().
    bool hasChanges() const { return !m_changed.empty(); }
    //! Draws every change not yet drawn.
    void render();
    //! Draws the whole picture anew.
    void renderAll();

    //! Told of each area that changed: the window shows it anew, after render().
    std::function<void(const Rect &area)> changed;

private:
    void drawArea(const Rect &area);

    Platform &m_platform;
    Units m_units;
    Colour m_back;
    Picture m_picture;
    std::vector<Rect> m_changed;
    std::vector<Rect> m_drawing; // what render() draws now
    std::vector<std::unique_ptr<Control>> m_controls; // bottom first
    std::vector<Control *> m_pointerTargets;          // bottom first: those that can take the pointer
};

} // namespace tk
