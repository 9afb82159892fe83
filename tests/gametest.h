// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the tests of the game's windows share: the program on the Qt
// platform at 96 dpi, a guard that fails a test at once on a handler's
// error or a message box nobody answers, and the game's fixed places.
#pragma once

#include "course_geometry.h"
#include "designgeometry.h"
#include "events.h"
#include "paths.h"

#include "app/gamewindows.h"
#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace testing {

inline QPoint qpoint(tk::Point p)
{
    return { p.x, p.y };
}

inline QRect qrect(const tk::Rect &r)
{
    return { r.left, r.top, r.width, r.height };
}

//! The start label's and the Help label's pixels at 96 dpi, from the design.
inline const QRect Label1Pixels = qrect(design::label1Pixels());
inline const QRect Label5Pixels = qrect(design::label5Pixels());
//! The game window's client area at 96 dpi.
inline const int Width = design::clientPixels().width;
inline const int Height = design::clientPixels().height;

inline QString qstring(tk::StringView text)
{
    return qt::toQString(text);
}

//! A picture as an image of its own, for comparisons and dumps.
inline QImage toImage(const tk::Picture &picture)
{
    QImage image(picture.size().width, picture.size().height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(picture.row(y), image.width(), reinterpret_cast<tk::Rgb32 *>(image.scanLine(y)));
    return image;
}

/*!
    Fails the running test at once when a handler's error is reported and
    none is expected, and when a message box opens that the test does not
    answer: the box is closed, so the test goes on instead of waiting for
    its watchdog.
*/
class Guard : public QObject
{
public:
    explicit Guard(tk::Program &program) : m_program(program)
    {
        program.errorSink = [this](const std::string &line) {
            const QString text = QString::fromStdString(line);
            if (m_expectErrors)
                errors << text;
            else
                QTest::qFail(qPrintable(QStringLiteral("handler error: ") + text), __FILE__, __LINE__);
        };
        qApp->installEventFilter(this);
    }
    ~Guard() override
    {
        qApp->removeEventFilter(this);
        m_program.errorSink = [](const std::string &line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }

    //! Error reports, collected once expected instead of failing the test.
    QStringList errors;
    void expectErrors() { m_expectErrors = true; }

    //! The next message box goes to \a answer as soon as it shows; a box
    //! still open after it is closed.
    void expectMessageBox(std::function<void(QMessageBox &)> answer)
    {
        m_answer = std::move(answer);
    }
    //! Whether an expected box has not shown yet.
    bool messageBoxPending() const { return bool(m_answer); }
    //! Drops an expected box that did not show: the next one is unexpected again.
    void expectNoMessageBox() { m_answer = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box)
            return false;
        auto answer = std::exchange(m_answer, nullptr);
        if (!answer)
            QTest::qFail(qPrintable(QStringLiteral("a message box nobody expects: ") + box->text()),
                         __FILE__, __LINE__);
        QTimer::singleShot(0, box, [box = QPointer<QMessageBox>(box), answer = std::move(answer)] {
            if (answer && box)
                answer(*box);
            if (box && box->isVisible())
                box->done(0);
        });
        return false;
    }

private:
    tk::Program &m_program;
    bool m_expectErrors = false;
    std::function<void(QMessageBox &)> m_answer;
};

//! The colour the game window reads back at pixel \a p.
inline tk::Colour readBack(const game::Form1 &form, QPoint p)
{
    const tk::Units units = form.program().units();
    return form.point(units.toScale(p.x(), tk::TwipsPerPoint), units.toScale(p.y(), tk::TwipsPerPoint));
}

//! The way a careful player takes across the game window from \a from to
//! the nearest pixel that reads \a goal: over anything but the field.
inline std::vector<QPoint> wayTo(const game::Form1 &form, QPoint from, tk::Colour goal)
{
    const tk::Size size = form.window()->picture().size();
    return findWay(
            QSize(size.width, size.height), from,
            [&](QPoint p) { return readBack(form, p) != game::FieldBlue; },
            [&](QPoint p) { return readBack(form, p) == goal; });
}

/*!
    The game as the program makes it, on the Qt platform at 96 dpi unless
    other units are given: the two windows joined, and a guard.
*/
struct Game
{
    qt::QtPlatform platform;
    tk::Program program { platform, tk::Units(15) };
    app::GameWindows windows { program };
    game::Form1 &form1 = windows.form1;
    Guard guard { program };

    Game() = default;
    //! The game on a screen of other \a units, e.g. 12 twips a pixel at 120 dpi.
    explicit Game(tk::Units units) : program { platform, units } { }

    //! Shows the game window and waits until it is on screen.
    bool start()
    {
        form1.show();
        return QTest::qWaitForWindowExposed(widget());
    }
    tk::Window *window() const { return form1.window(); }
    QWidget *widget() const { return form1.window() ? qt::widget(*form1.window()) : nullptr; }
    //! The colour read back at pixel (x, y).
    tk::Colour pixel(int x, int y) const { return readBack(form1, { x, y }); }

    void move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        testing::move(widget(), p, buttons, modifiers);
    }
    void clickStart() { testing::click(widget(), Label1Pixels.center()); }
    //! A tick of Timer1, as the timer gives it.
    void tick() { form1.timer1()->fire(); }
    //! The colour of the target a run is now after: the goal's at its stage.
    tk::Colour targetColour() const
    {
        return form1.stage() == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    }

    //! Moves as a player would, never over blue, from \a from to the
    //! current target; returns where the pointer ends.
    QPoint walkToTarget(QPoint from)
    {
        const std::vector<QPoint> way = wayTo(form1, from, targetColour());
        for (QPoint p : way)
            move(p);
        return way.empty() ? from : way.back();
    }
    //! Starts a run with a click on the start label and moves onto targets
    //! 0 to k - 1, as a player does; returns the stage reached.
    int reachStage(int k)
    {
        clickStart();
        for (int j = 0; j < k; ++j)
            move(targetCentre(j));
        return form1.stage();
    }
};

} // namespace testing
