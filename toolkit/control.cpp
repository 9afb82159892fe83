// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls' common part.
#include "control.h"

#include "canvas.h"

namespace tk {

Control::Control(Canvas &canvas, String name, bool visible)
    : m_canvas(canvas), m_name(std::move(name)), m_visible(visible)
{
}

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed();
}

void Control::changed()
{
    m_canvas.invalidate(bounds());
}

} // namespace tk
