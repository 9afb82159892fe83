// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which of Qt's platforms the program asks for on a Wayland desktop.
#pragma once

namespace app {

/*!
    On a Wayland desktop that runs X11 programs too (Xwayland: DISPLAY is
    set besides WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland), asks Qt for
    its X11 platform, xcb: there the game window keeps its place and stays
    there, and the help window is centred. Native Wayland lets no program
    place its windows or keep them in place.
    Leaves a choice the user made with QT_QPA_PLATFORM alone. Call it
    before the QApplication is made.
*/
void preferX11OnWayland();

} // namespace app
