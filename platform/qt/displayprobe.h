// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the window system Qt is about to use answers, asked before Qt
// starts: Qt itself aborts without a display. On Linux it tries the X
// server of DISPLAY and the Wayland compositor of WAYLAND_DISPLAY, as Qt
// would pick them; elsewhere there is nothing to ask.
#pragma once

#include <QString>

#include <optional>

namespace qt {

/*!
    Why no window can be shown, in one line of Russian for the user, or
    nothing when one can. Qt tries the platforms QT_QPA_PLATFORM lists, else
    Wayland where WAYLAND_DISPLAY is set and X11 where DISPLAY is; any other
    platform (offscreen, vnc, …) needs no display and is not asked about.
    Needs no QCoreApplication.
*/
std::optional<QString> displayProblem();

/*!
    Closes the connection to the X server that displayProblem() keeps open
    once the server answered, so that the server, with no other client,
    does not reset before Qt connects. Call it once the QGuiApplication
    exists; it does nothing when there is no such connection.
*/
void endDisplayProbe();

} // namespace qt
