// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing, read-back and hit-testing of a window's controls.
#include "canvas.h"

#include "platform.h"

namespace tk {

Canvas::Canvas(Platform &platform, Units units, Colour back)
    : m_platform(platform), m_units(units), m_back(back)
{
}

void Canvas::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    m_changed.clear();
    invalidate(m_picture.rect());
}

Colour Canvas::colourAt(Point pixel) const
{
    if (!m_picture.rect().contains(pixel))
        return Colour::none();
    return Colour::fromRgb32(m_picture.pixel(pixel));
}

Control *Canvas::controlAt(Point pixel) const
{
    for (auto it = m_pointerTargets.rbegin(); it != m_pointerTargets.rend(); ++it) {
        if ((*it)->visible() && (*it)->takesPointer(pixel))
            return *it;
    }
    return nullptr;
}

void Canvas::invalidate(const Rect &area)
{
    Rect r = area.intersected(m_picture.rect());
    if (r.isEmpty())
        return;
    // An area that overlaps another joins it where their common rectangle
    // is no larger than the two; otherwise both stay, and the few pixels
    // they share are drawn twice rather than a large empty corner once.
    auto pixels = [](const Rect &a) { return long(a.width) * a.height; };
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = m_changed.begin(); it != m_changed.end(); ++it) {
            const Rect both = r.united(*it);
            if (it->intersects(r) && pixels(both) <= pixels(r) + pixels(*it)) {
                r = both;
                m_changed.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_changed.push_back(r);
    if (changed)
        changed(area.intersected(m_picture.rect()));
}

void Canvas::render()
{
    if (m_changed.empty())
        return;
    // Drawing changes nothing more; the two lists swap to keep their memory.
    m_drawing.swap(m_changed);
    m_changed.clear();
    for (const Rect &r : m_drawing)
        drawArea(r);
}

void Canvas::renderAll()
{
    m_changed.clear();
    invalidate(m_picture.rect());
    render();
}

void Canvas::drawArea(const Rect &area)
{
    m_picture.fill(area, m_platform.resolve(m_back));
    for (const auto &control : m_controls) {
        if (control->visible() && control->bounds().intersects(area))
            control->draw(m_picture, area);
    }
}

} // namespace tk
