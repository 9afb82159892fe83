// A shown game window at 96 dpi, put at any stage of a run, for benchmarks.
#pragma once

#include "game/form1.h"
#include "toolkit/program.h"
#include "toolkit/surface.h"
#include "toolkit/units.h"

#include <QMouseEvent>
#include <QPoint>
#include <QPointF>

#include <cstdint>

class QWidget;

namespace bench {

inline constexpr tk::Units Units96Dpi { 15 };

class GameFixture
{
public:
    //! Loads and shows the game window, idle.
    GameFixture();

    game::Form1 &form() { return m_form; }
    tk::Surface &window() { return *m_form.window(); }

    //! Clicks the start label, as a player starts a run.
    void startRun();
    /*!
        Puts the running game at stage \a k as its rules leave it: segments
        0..k and only target k shown; the picture drawn and on screen.
    */
    void putAtStage(std::int16_t k);
    //! Delivers the window's posted paints, as the event loop would.
    static void flushPaints();

    //! The centre pixel of target (or goal) \a k.
    static QPoint targetPixel(int k);
    //! The same pixel in the window's scale unit, points.
    static QPointF targetPoint(int k);

private:
    tk::Program m_program { Units96Dpi };
    game::Form1 m_form { m_program };
};

//! A pointer move with no button to \a pixel of \a widget, ready to send.
QMouseEvent moveEvent(QWidget &widget, QPoint pixel);

} // namespace bench
