// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Qt platform needs to tell an X11 window manager beyond what Qt's
// window flags say: which of the window manager's functions a window
// offers (Motif hints), how large its frame is, and bringing a minimised
// window back. On any other platform than xcb every operation does nothing
// and every query answers "unknown".
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <optional>

class QWidget;
class QWindow;

namespace x11desktop {

//! The window manager functions of _MOTIF_WM_HINTS (MWM_FUNC_*).
namespace function {
inline constexpr std::uint32_t All = 1u << 0;
inline constexpr std::uint32_t Resize = 1u << 1;
inline constexpr std::uint32_t Move = 1u << 2;
inline constexpr std::uint32_t Minimize = 1u << 3;
inline constexpr std::uint32_t Maximize = 1u << 4;
inline constexpr std::uint32_t Close = 1u << 5;
} // namespace function

//! The decorations of _MOTIF_WM_HINTS (MWM_DECOR_*).
namespace decoration {
inline constexpr std::uint32_t All = 1u << 0;
inline constexpr std::uint32_t Border = 1u << 1;
inline constexpr std::uint32_t ResizeHandle = 1u << 2;
inline constexpr std::uint32_t Title = 1u << 3;
inline constexpr std::uint32_t Menu = 1u << 4;
inline constexpr std::uint32_t Minimize = 1u << 5;
inline constexpr std::uint32_t Maximize = 1u << 6;
} // namespace decoration

//! Whether the program runs on X11 through Qt's xcb platform.
bool onX11();

/*!
    Offers the window manager only \a functions and \a decorations for
    \a window, e.g. function::Minimize | function::Close for a window that
    can be neither moved nor resized, nor maximised.

    Qt's xcb platform writes _MOTIF_WM_HINTS itself from the window flags
    whenever it creates the native window and whenever the flags change, and
    always allows moving and resizing. These hints are written at once if
    the native window exists, again each time it is (re)created, and again
    whenever anything else rewrites the property, so they hold for the
    window's whole life, including after QWidget::setWindowFlags. Call it
    before the window is first shown, so the window manager never sees
    Qt's hints; a window manager that honours the hints (openbox, xfwm4)
    then offers no move by title bar, keyboard or menu.
*/
void setMotifHints(QWindow *window, std::uint32_t functions, std::uint32_t decorations);

/*!
    Ends every move of \a window by the window manager as soon as it shows,
    for window managers that offer a move whatever the Motif hints say:
    KWin offers one to every window with EWMH hints, by title bar, by a
    drag with its modifier key held and by keyboard. The window manager
    moves the window once (a ConfigureNotify it sends tells the window so),
    and the window answers with _NET_WM_MOVERESIZE_CANCEL, on which the
    window manager ends the move and puts the window back where the move
    began. Holds for the window's whole life; does nothing without a window
    manager or off X11.
*/
void cancelMoves(QWindow *window);

//! The frame the window manager put around \a window (_NET_FRAME_EXTENTS),
//! in the X server's pixels: divide by the window's devicePixelRatio() for
//! Qt's. None before the window manager has said, or without one.
std::optional<QMargins> frameExtents(const QWindow *window);

/*!
    The frame the window manager will put around \a window, asked for before
    the window is mapped (_NET_REQUEST_FRAME_EXTENTS) and awaited for at
    most \a timeout. Creates the native window if need be. Where the window
    manager does not offer the request (KWin), the frame it put around
    another window of the program is the best guess. None without a window
    manager, when it does not answer in time or there is nothing to guess
    from; the window then shows without a frame, or with one of unknown
    size.
*/
std::optional<QMargins> requestFrameExtents(QWindow *window,
                                            std::chrono::milliseconds timeout = std::chrono::milliseconds(500));

//! Where the client area of \a window stands on the screen as the X server
//! has it now, in Qt's pixels; none off X11 or before it is created. Qt's
//! own geometry is where the program last asked it to be.
std::optional<QPoint> clientOnScreen(const QWindow *window);

/*!
    Where the client area of \a window, asked to stand at \a client, stands
    with its title bar inside \a area (all in Qt's pixels): as far down as
    the frame the window manager put around it needs. Mutter, xfwm4 and KWin
    keep a title bar on the screen themselves; a window that goes back to
    its place goes back there, never fighting them. \a client itself where
    the frame is not known.
*/
QPoint titleBarInside(const QWindow *window, QPoint client, const QRect &area);

//! The client area of \a client size whose frame of \a frame stands in the
//! middle of \a area (integer division: the frame leans left and up), all
//! in the same pixels.
QRect centredClient(const QRect &area, QSize client, const QMargins &frame);

/*!
    Puts \a window, not yet shown, with its frame in the middle of \a area,
    in Qt's pixels: at once with the frame requestFrameExtents() expects,
    and once more when the window manager puts a frame of another size
    around it as it first shows it. Off X11 or without a window manager the
    client area alone is centred.
*/
void centre(QWindow *window, const QRect &area);

/*!
    Brings a top-level \a widget back: a minimised one is restored to its
    normal state, then it is raised and made the active window. Without a
    window manager it is only raised; off X11 it is Qt's showNormal, raise
    and activateWindow.
*/
void restoreAndActivate(QWidget *widget);

//! Whether the window manager keeps \a window minimised (ICCCM WM_STATE
//! IconicState); false when it is not managed or off X11.
bool isIconic(const QWindow *window);

} // namespace x11desktop
