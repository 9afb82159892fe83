// Resolving design colours, system colours included, to what is painted.
#pragma once

#include "colour.h"

#include <QApplication>
#include <QPalette>

namespace tk {

// An RGB colour passes straight through; only a system colour reads the application's current
// palette.
inline QRgb resolve(Colour c)
{
    if (c.isRgb())
        return c.toQRgb();
    const QPalette pal = QApplication::palette();
    // The System value sits in the packed value's low byte; four of them map to palette roles, and
    // any other falls through to the window-text colour below.
    switch (Colour::System(c.packed() & 0xff)) {
    case Colour::System::WindowBackground: return pal.color(QPalette::Base).rgb();
    case Colour::System::WindowText: return pal.color(QPalette::Text).rgb();
    case Colour::System::ButtonFace: return pal.color(QPalette::Button).rgb();
    case Colour::System::ButtonText: return pal.color(QPalette::ButtonText).rgb();
    }
    return pal.color(QPalette::WindowText).rgb();
}

} // namespace tk
