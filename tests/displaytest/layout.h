// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program's two windows and their labels stand, and what their
// titles say, worked out from their designs with the toolkit's own units:
// logical pixels of a 96-dpi screen, as the program itself places them.
#pragma once

#include "game/form1design.h"
#include "help/aboutdesign.h"
#include "toolkit/units.h"

#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QString>

namespace layout {

//! The units of the screens the tests run on: 15 twips to the pixel.
inline constexpr tk::Units Units;

inline QRect pixels(const tk::TwipsRect &twips)
{
    const tk::Rect r = Units.pixels(twips);
    return { r.left, r.top, r.width, r.height };
}

//! A rectangle given in twips from a frame's corner, as tk::Frame::place().
inline QRect inFrame(const tk::FrameDesign &frame, const tk::TwipsRect &twips)
{
    return pixels(twips).translated(pixels(frame.rect).topLeft());
}

inline QString fromUtf16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

//! A pattern that matches exactly \a title.
inline QString exactly(const QString &title)
{
    return QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$");
}

//! The game window: its client area by design, in the screen's pixels.
namespace game {
inline const QString Title = fromUtf16(::game::text::Caption);
inline const QRect Client = pixels(::game::WindowDesign.client);
inline const QPoint Home = Client.topLeft();
inline const QSize Size = Client.size();
//! The start label and the Help label, in the client area.
inline const QRect Label1 = pixels(::game::Label1Design.rect);
inline const QRect Label5 = pixels(::game::Label5Design.rect);
} // namespace game

//! The help window, in its client area.
namespace help {
inline const QString Title = fromUtf16(::help::personal::AuthorName);
inline const QSize Size = pixels(::help::WindowDesign.client).size();
//! "Другие мои программы", which enlarges the window, in Frame1.
inline const QRect Label6 = inFrame(::help::Frame1Design, ::help::Label6Design.rect);
//! The e-mail link, in Frame1; it takes the width of its caption.
inline const QRect Label9 = inFrame(::help::Frame1Design, ::help::Label9Design.rect);
//! The list of the author's programs, shown once the window is enlarged.
inline const QRect Text1 = pixels(::help::Text1Design.rect);
//! The enlarged window's outer height, title bar and borders included.
inline const int EnlargedOuterHeight = Units.pixels(::help::EnlargedOuterHeight);
} // namespace help

} // namespace layout
