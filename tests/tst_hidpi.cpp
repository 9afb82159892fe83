// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program at a device pixel ratio other than 1 (QT_SCALE_FACTOR
// under Xvfb): the game draws its picture in its own logical pixels and
// the screen shows it scaled, so the look, the width of the segments and
// the mapping from the pointer to the pixel read back all stay as designed.
// The ratio comes from this test's QT_SCALE_FACTOR, which it hands to the
// program and does not use itself: the test sees the screen's own pixels.
#include "display.h"
#include "displaytest/walk.h"

#include "game/course.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace display::look;
using walk::hex;
using walk::where;
const QSize Client = layout::game::Size;    // logical pixels
const QRect Label5 = layout::game::Label5;  // the Help label
// Segment 9 runs level along y = 511 from x = 25 to x = 626.
constexpr int Segment9 = 9;
constexpr int Segment9Y = 511;
constexpr int Segment9ProbeX = 300;

} // namespace

class tst_HiDpi : public QObject
{
    Q_OBJECT

public:
    //! \a ratio: the device pixel ratio the program runs at.
    explicit tst_HiDpi(double ratio) : m_ratio(ratio) { }

private slots:
    void initTestCase();
    void looksTheSameAtTheRatio();
    void completeRunAtTheRatio();

private:
    QProcessEnvironment environment(double ratio) const;
    //! The logical pixel that a pointer on device pixel \a d of the client
    //! area reports: Qt divides by the ratio and rounds. The device pixel
    //! shows that pixel.
    QPoint logical(QPoint d) const { return walk::Client { {}, m_ratio }.logical(d); }
    QSize deviceClient() const { return walk::Client { {}, m_ratio }.deviceSize(); }
    //! The first device pixel that shows logical pixel \a l.
    QPoint device(QPoint l) const { return walk::Client { {}, m_ratio }.device(l); }

    const double m_ratio;
};

void tst_HiDpi::initTestCase()
{
    QVERIFY2(m_ratio >= 1.0 && m_ratio <= 3.0,
             qPrintable(QStringLiteral("a ratio from 1 to 3, not %1").arg(m_ratio)));
    qInfo("device pixel ratio %g: the client area is %d x %d device pixels", m_ratio,
          deviceClient().width(), deviceClient().height());
}

QProcessEnvironment tst_HiDpi::environment(double ratio) const
{
    QProcessEnvironment env = display::programEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    return env;
}

void tst_HiDpi::looksTheSameAtTheRatio()
{
    // The look at a ratio of 1 first, as the reference.
    QImage reference;
    {
        display::Program program(QStringLiteral(ZIGUN_BINARY), environment(1.0));
        const QString id = display::waitForGame(program);
        QVERIFY2(!id.isEmpty(), "the game window at a ratio of 1");
        const QRect c = display::geometry(id);
        QCOMPARE(c.size(), Client);
        reference = display::screen().copy(c);
        QVERIFY(display::closeWindow(id));
        QVERIFY2(program.waitForExit(), "closing the window ends the program");
    }

    display::Program program(QStringLiteral(ZIGUN_BINARY), environment(m_ratio));
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "one game window with the exact caption");
    const QRect c = display::geometry(id);
    QCOMPARE(c.size(), deviceClient());

    // Each device pixel shows the logical pixel under it, unsmoothed. Only
    // the shading of the captions' letters may differ: Qt turns font
    // hinting off while it scales, and the letters are drawn hinted at a
    // ratio of 1; their places and sizes are the same.
    const QImage shot = display::screen();
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const QPoint l = logical(QPoint(x, y));
            const QRgb want = reference.pixel(l);
            const QRgb got = shot.pixel(c.topLeft() + QPoint(x, y));
            if (got == want)
                continue;
            const QRgb face = reference.pixel(Label5.bottomRight());
            const bool letters = (Label1.contains(l) && (want != PalePink || got != PalePink))
                    || (Label5.contains(l) && (want != face || got != face));
            QVERIFY2(letters, qPrintable(QStringLiteral("device pixel %1 shows %2, logical pixel %3 is %4")
                                                 .arg(where(QPoint(x, y)), hex(got), where(l), hex(want))));
        }
    }

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_HiDpi::completeRunAtTheRatio()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY), environment(m_ratio));
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "one game window with the exact caption");
    const walk::Client client { display::geometry(id).topLeft(), m_ratio };
    const QPoint origin = client.origin;

    QPoint at = origin + device(Label1.center());
    display::click(at);
    for (int k = 0; k < game::GoalIndex; ++k) {
        // The whole picture, to the device pixel, before every step.
        const QString mismatch = walk::waitForStage(client, k, 3000);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (k == Segment9) {
            // Its band, 20 logical pixels across between the centres of its
            // outermost pixels, covers 21 logical rows at any ratio.
            const int column = device(QPoint(Segment9ProbeX, 0)).x();
            const int middle = device(QPoint(0, Segment9Y)).y();
            const QImage shot = display::screen();
            auto yellow = [&](int y) { return shot.pixel(origin + QPoint(column, y)) == PaleYellow; };
            int top = middle, bottom = middle;
            while (yellow(top - 1))
                --top;
            while (yellow(bottom + 1))
                ++bottom;
            const int half = game::SegmentWidthPixels / 2;
            QCOMPARE(logical(QPoint(column, top)).y(), Segment9Y - half);
            QCOMPARE(logical(QPoint(column, bottom)).y(), Segment9Y + half);
            const int rows = bottom - top + 1;
            qInfo("segment %d: %d device rows", Segment9, rows);
            if (m_ratio == 2.0)
                QVERIFY2(rows == 2 * (game::SegmentWidthPixels + 1),
                         qPrintable(QStringLiteral("%1 device rows, not twice 21").arg(rows)));
        }
        const auto reached = walk::walkTo(client, at, Red);
        QVERIFY2(reached, qPrintable(QStringLiteral("a way to target %1").arg(k)));
        at = *reached;
    }
    const QString goalStage = walk::waitForStage(client, game::GoalIndex, 3000);
    QVERIFY2(goalStage.isEmpty(), qPrintable(goalStage));

    const bool won = walk::reachGoal(client, at, [] {
        return !display::findWindows(MessageBoxTitle, 300).isEmpty();
    });
    QVERIFY2(won, "the message box shows once the pointer is on the goal");
    QCOMPARE(display::findWindows(MessageBoxTitle, 0).size(), 1);
    display::key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(display::findWindows(MessageBoxTitle, 100).isEmpty(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(display::screen().pixel(origin + device(Label1.bottomLeft())), PalePink, 3000);

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

int main(int argc, char *argv[])
{
    // The ratio is the program's; the test itself looks at device pixels.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    const double ratio = factor.isEmpty() ? 2.0 : factor.toDouble();
    qunsetenv("QT_SCALE_FACTOR");
    QGuiApplication app(argc, argv);
    tst_HiDpi test(ratio);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
