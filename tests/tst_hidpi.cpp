// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program at a device pixel ratio other than 1 (QT_SCALE_FACTOR
// under Xvfb): the game draws its picture in its own logical pixels and
// the screen shows it scaled, so the look, the width of the segments and
// the mapping from the pointer to the pixel read back all stay as designed.
// The ratio comes from this test's QT_SCALE_FACTOR, which it hands to the
// program and does not use itself: the test sees the screen's own pixels.
#include "course_look.h"
#include "display.h"
#include "paths.h"

#include "game/course.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace display::look;
constexpr QSize Client(648, 536);            // logical pixels
constexpr QRect Label5(558, 9, 81, 23);      // the Help label
// Segment 9 runs level along y = 511 from x = 25 to x = 626.
constexpr int Segment9 = 9;
constexpr int Segment9Y = 511;
constexpr int Segment9ProbeX = 300;

QString where(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffffu, 6, 16, QLatin1Char('0'));
}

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
    QString startGame(display::Program &program);
    //! The logical pixel that a pointer on device pixel \a d of the client
    //! area reports: Qt divides by the ratio and rounds. The device pixel
    //! shows that pixel.
    QPoint logical(QPoint d) const
    {
        auto l = [this](int v, int size) { return std::clamp(int(std::floor(v / m_ratio + 0.5)), 0, size - 1); };
        return { l(d.x(), Client.width()), l(d.y(), Client.height()) };
    }
    QSize deviceClient() const
    {
        return { int(std::lround(Client.width() * m_ratio)), int(std::lround(Client.height() * m_ratio)) };
    }
    //! The first device pixel of the client area that does not show the
    //! course at stage \a k, described; empty when all do.
    QString mismatchAtStage(const QImage &shot, QPoint origin, int k) const;
    //! Waits until the screen shows stage \a k; empty or the last mismatch.
    QString waitForStage(QPoint origin, int k) const;
    //! Moves along a way to the nearest pixel of \a goal, in device pixels.
    std::optional<QPoint> walkTo(QPoint origin, QPoint at, QRgb goal) const;
    //! The first device pixel that shows logical pixel \a l.
    QPoint device(QPoint l) const
    {
        auto d = [this](int v) { return std::max(0, int(std::ceil((v - 0.5) * m_ratio))); };
        return { d(l.x()), d(l.y()) };
    }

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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    return env;
}

QString tst_HiDpi::startGame(display::Program &program)
{
    if (!program.process().waitForStarted())
        return QString();
    const QStringList ids = display::findWindows(GameTitle);
    if (ids.size() != 1 || program.process().state() != QProcess::Running)
        return QString();
    // Wait for the first frame: the field's blue at the far corner.
    const QRect c = display::geometry(ids.front());
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()
           && display::screen().pixel(c.bottomRight() - QPoint(2, 2)) != Blue)
        QThread::msleep(20);
    return ids.front();
}

QString tst_HiDpi::mismatchAtStage(const QImage &shot, QPoint origin, int k) const
{
    // The course's logical picture once, then every device pixel against it.
    std::vector<std::optional<QRgb>> expected(std::size_t(Client.width() * Client.height()));
    for (int y = 0; y < Client.height(); ++y)
        for (int x = 0; x < Client.width(); ++x)
            expected[std::size_t(y * Client.width() + x)] = testing::expectedAtStage(k, QPoint(x, y));
    const QSize size = deviceClient();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint l = logical(QPoint(x, y));
            const auto want = expected[std::size_t(l.y() * Client.width() + l.x())];
            const QRgb got = shot.pixel(origin + QPoint(x, y));
            if (want && got != *want)
                return QStringLiteral("stage %1: device pixel %2 shows %3, logical pixel %4 is %5")
                        .arg(k).arg(where(QPoint(x, y)), hex(got), where(l), hex(*want));
        }
    }
    return QString();
}

QString tst_HiDpi::waitForStage(QPoint origin, int k) const
{
    QString mismatch;
    QDeadlineTimer deadline(3000);
    do {
        mismatch = mismatchAtStage(display::screen(), origin, k);
        if (mismatch.isEmpty())
            return mismatch;
        QThread::msleep(30);
    } while (!deadline.hasExpired());
    return mismatch;
}

std::optional<QPoint> tst_HiDpi::walkTo(QPoint origin, QPoint at, QRgb goal) const
{
    const QImage shot = display::screen();
    auto colour = [&](QPoint p) { return shot.pixel(origin + p); };
    const auto way = testing::findWay(
            deviceClient(), at - origin, [&](QPoint p) { return colour(p) != Blue; },
            [&](QPoint p) { return colour(p) == goal; });
    if (way.empty())
        return std::nullopt;
    // A hand skips pixels: about every third logical pixel.
    const auto step = std::size_t(std::max(1.0, std::round(3 * m_ratio)));
    std::vector<QPoint> moves;
    for (std::size_t i = 0; i < way.size(); i += step)
        moves.push_back(origin + way[i]);
    moves.push_back(origin + way.back());
    display::movePath(moves);
    return moves.back();
}

void tst_HiDpi::looksTheSameAtTheRatio()
{
    // The look at a ratio of 1 first, as the reference.
    QImage reference;
    {
        display::Program program(QStringLiteral(ZIGUN_BINARY), environment(1.0));
        const QString id = startGame(program);
        QVERIFY2(!id.isEmpty(), "the game window at a ratio of 1");
        const QRect c = display::geometry(id);
        QCOMPARE(c.size(), Client);
        reference = display::screen().copy(c);
        QVERIFY(display::closeWindow(id));
        QVERIFY2(program.waitForExit(), "closing the window ends the program");
    }

    display::Program program(QStringLiteral(ZIGUN_BINARY), environment(m_ratio));
    const QString id = startGame(program);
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
    const QString id = startGame(program);
    QVERIFY2(!id.isEmpty(), "one game window with the exact caption");
    const QPoint origin = display::geometry(id).topLeft();

    QPoint at = origin + device(Label1.center());
    display::click(at);
    for (int k = 0; k < game::GoalIndex; ++k) {
        // The whole picture, to the device pixel, before every step.
        const QString mismatch = waitForStage(origin, k);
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
        const auto reached = walkTo(origin, at, Red);
        QVERIFY2(reached, qPrintable(QStringLiteral("a way to target %1").arg(k)));
        at = *reached;
    }

    // The goal blinks: walk to it while it shows, then wiggle on it until
    // the win message comes.
    QStringList boxes;
    QDeadlineTimer deadline(15000);
    while (boxes.isEmpty() && !deadline.hasExpired()) {
        if (const auto reached = walkTo(origin, at, Green))
            at = *reached;
        display::moveTo(at + QPoint(1, 0));
        display::moveTo(at);
        boxes = display::findWindows(QStringLiteral("^\u200B$"), 300);
    }
    QCOMPARE(boxes.size(), 1);
    display::key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(display::findWindows(QStringLiteral("^\u200B$"), 100).isEmpty(), 3000);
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
