// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A shown game window at 96 dpi, put at any stage of a run, for benchmarks.
#pragma once

#include "tests/gametest.h"

#include "game/form1.h"
#include "toolkit/window.h"

#include <QMouseEvent>
#include <QPoint>
#include <QPointF>

#include <cstdint>

class QWidget;

namespace bench {

class GameFixture
{
public:
    //! Loads and shows the game window, idle; a handler's error goes to
    //! standard error.
    GameFixture();

    game::Form1 &form() { return m_game.form1; }
    tk::Window &window() { return *m_game.window(); }
    //! The widget that shows the window, where pointer input arrives.
    QWidget &widget() { return *m_game.widget(); }

    /*!
        Brings the game to stage \a k of a fresh run through its own events,
        as a player does: a move onto the field ends any run, a click on the
        start label starts one, moves onto targets 0..k-1 reach stage k. The
        picture is drawn and on screen.
    */
    void reachStage(std::int16_t k);
    //! A tick of Timer1, as the timer gives it.
    void tick();
    //! Delivers the window's posted paints, as the event loop would.
    static void flushPaints();

    //! The centre pixel of target (or goal) \a k.
    static QPoint targetPixel(int k) { return testing::targetCentre(k); }
    //! The same pixel in the window's scale unit, points.
    static QPointF targetPoint(int k);

private:
    testing::Game m_game;
};

//! A pointer move with no button to \a pixel of \a widget, ready to send.
QMouseEvent moveEvent(QWidget &widget, QPoint pixel);

} // namespace bench
