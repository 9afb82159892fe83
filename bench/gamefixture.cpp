// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A shown game window at 96 dpi, put at any stage of a run, for benchmarks.
#include "gamefixture.h"

#include "game/course.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

namespace bench {

GameFixture::GameFixture()
{
    // No test is running to take the guard's failures: errors are printed,
    // and events reach the windows as in the program, through no filter.
    m_game.program.errorSink = [](const std::string &line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    qApp->removeEventFilter(&m_game.guard);
    if (!m_game.start())
        throw std::runtime_error("the game window did not show");
    flushPaints();
}

void GameFixture::reachStage(std::int16_t k)
{
    m_game.move(QPoint(5, 5)); // the field
    if (m_game.reachStage(k) != k || form().running() != 1)
        throw std::runtime_error("the player's moves did not reach the stage");
    flushPaints();
}

void GameFixture::tick()
{
    m_game.tick();
    flushPaints();
}

void GameFixture::flushPaints()
{
    QCoreApplication::sendPostedEvents();
}

QPointF GameFixture::targetPoint(int k)
{
    const tk::Units units(15);
    const QPoint p = targetPixel(k);
    return { units.toScale(p.x(), tk::TwipsPerPoint), units.toScale(p.y(), tk::TwipsPerPoint) };
}

QMouseEvent moveEvent(QWidget &widget, QPoint pixel)
{
    return QMouseEvent(QEvent::MouseMove, QPointF(pixel), QPointF(widget.mapToGlobal(pixel)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

} // namespace bench
