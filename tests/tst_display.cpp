// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on an X display (Xvfb), driven with xdotool as a
// person would: it starts, looks right, stays put, plays, and ends.
#include "display.h"
#include "paths.h"

#include <QTest>


namespace {

using namespace display::look;

bool isCourse(QRgb c)
{
    return c == PaleYellow || c == Red || c == Green;
}

//! A way over the client area of \a shot, never over blue, from \a from
//! to the nearest pixel of \a goal, in screen positions; empty when none.
std::vector<QPoint> findWay(const QImage &shot, QRect client, QPoint from, QRgb goal)
{
    auto colour = [&](QPoint p) { return shot.pixel(client.topLeft() + p); };
    const auto way = testing::findWay(
            client.size(), from, [&](QPoint p) { return colour(p) != Blue; },
            [&](QPoint p) { return colour(p) == goal; });
    if (way.empty())
        return {};
    // A person's hand skips pixels; every third one will do.
    std::vector<QPoint> sparse;
    for (std::size_t k = 0; k < way.size(); k += 3)
        sparse.push_back(client.topLeft() + way[k]);
    sparse.push_back(client.topLeft() + way.back());
    return sparse;
}

} // namespace

class tst_Display : public QObject
{
    Q_OBJECT

private slots:
    void startsLooksRightAndCloses();
    void windowStaysInPlace();
    void blueEndsTheRun();
    void completeRunToTheWinMessage();

private:
    QString startGame(display::Program &program);
    QRect client(const QString &id) { return display::geometry(id); }
    //! Clicks the start label; returns where the pointer is, or (-1, -1).
    QPoint startRun(const QRect &client);
    //! Walks from \a at to the next \a count targets in turn, as a player
    //! would; returns where the pointer is, or (-1, -1) if one has no way.
    QPoint walkTargets(const QRect &client, QPoint at, int count);
    bool idleLook(const QRect &client);
};

QString tst_Display::startGame(display::Program &program)
{
    if (!program.process().waitForStarted())
        return QString();
    const QStringList ids = display::findWindows(GameTitle);
    if (ids.size() != 1 || program.process().state() != QProcess::Running) {
        qWarning() << "windows" << ids << "program" << program.process().state() << program.process().errorString();
        return QString();
    }
    // A window manager may frame and move the window after it first shows
    // (mutter does, once it has shown it with a short animation): wait
    // until it stands still for as long as that takes.
    QDeadlineTimer placed(3000);
    for (QRect was; display::windowManagerRuns() && !placed.hasExpired();) {
        const QRect now = client(ids.front());
        if (now == was && display::frameExtents(ids.front()).top() > 0)
            break;
        was = now;
        QThread::msleep(400);
    }
    // Wait for the first frame.
    const QRect c = client(ids.front());
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && display::screen().pixel(c.topLeft() + QPoint(5, 100)) != Blue)
        QThread::msleep(20);
    return ids.front();
}

QPoint tst_Display::startRun(const QRect &c)
{
    display::click(c.topLeft() + Label1.center());
    QDeadlineTimer deadline(3000);
    while (display::screen().pixel(c.topLeft() + Label1.bottomLeft()) != PaleYellow) {
        if (deadline.hasExpired())
            return { -1, -1 };
        QThread::msleep(20);
    }
    return c.topLeft() + Label1.center();
}

QPoint tst_Display::walkTargets(const QRect &c, QPoint at, int count)
{
    for (int k = 0; k < count; ++k) {
        // The target shows once the previous one is reached and drawn; until
        // then the nearest red is the one just reached, under the pointer.
        std::vector<QPoint> way;
        auto ahead = [&] { return !way.empty() && way.back() != at; };
        QDeadlineTimer deadline(3000);
        while (!ahead() && !deadline.hasExpired())
            way = findWay(display::screen(), c, at - c.topLeft(), Red);
        if (!ahead()) {
            qWarning("no way to target %d", k);
            return { -1, -1 };
        }
        display::movePath(way);
        at = way.back();
    }
    return at;
}

bool tst_Display::idleLook(const QRect &c)
{
    const QImage shot = display::screen();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (!Label1.contains(x, y) && isCourse(shot.pixel(c.topLeft() + QPoint(x, y))))
                return false;
    return shot.pixel(c.topLeft() + Label1.bottomLeft()) == PalePink;
}

void tst_Display::startsLooksRightAndCloses()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString id = startGame(program);
    QVERIFY2(!id.isEmpty(), "one game window with the exact caption");
    QCOMPARE(display::title(id), QStringLiteral(" KVE Зигун   v.4.1"));
    const QRect c = client(id);
    QCOMPARE(c.size(), QSize(648, 536));

    const QImage shot = display::screen();
    auto at = [&](int x, int y) { return shot.pixel(c.topLeft() + QPoint(x, y)); };
    QCOMPARE(at(5, 5), Blue);
    QCOMPARE(at(647, 535), Blue);
    QCOMPARE(at(378, 240), PalePink);
    QCOMPARE(at(560, 30), QColor(0xef, 0xef, 0xef).rgb()); // the Help label's button face
    QVERIFY2(idleLook(c), "no course pixel at start");
    // The start caption stands on one line: its letters fill the label's
    // top only, dark pixels in the first text line and none further down.
    int dark = 0, darkLow = 0;
    for (int y = Label1.top(); y <= Label1.bottom(); ++y)
        for (int x = Label1.left(); x <= Label1.right(); ++x)
            if (qGray(at(x, y)) < 64)
                (y < Label1.top() + 28 ? dark : darkLow)++;
    QVERIFY2(dark > 100 && darkLow == 0, qPrintable(QStringLiteral("%1 dark pixels above, %2 below").arg(dark).arg(darkLow)));

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_Display::windowStaysInPlace()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString id = startGame(program);
    QVERIFY(!id.isEmpty());
    // Its place by design; a window manager may move it by up to its
    // frame's width so that the frame shows (xfwm4 keeps title bars on the
    // screen).
    const QPoint design(3, 22);
    QDeadlineTimer settled(3000);
    while (client(id).topLeft() != design && !settled.hasExpired())
        QThread::msleep(20);
    const QPoint home = client(id).topLeft();
    const QMargins frame = display::frameExtents(id);
    if (home != design)
        qWarning("the game window stands at (%d, %d), framed by %d, %d, %d, %d", home.x(), home.y(),
                 frame.left(), frame.top(), frame.right(), frame.bottom());
    QVERIFY2(home.x() >= design.x() && home.x() <= design.x() + frame.left()
                     && home.y() >= design.y() && home.y() <= design.y() + frame.top(),
             qPrintable(QStringLiteral("at (%1, %2), not at its place").arg(home.x()).arg(home.y())));
    display::run({ QStringLiteral("windowmove"), id, QStringLiteral("200"), QStringLiteral("150") });
    QTRY_COMPARE_WITH_TIMEOUT(client(id).topLeft(), home, 3000);
    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
}

void tst_Display::blueEndsTheRun()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString id = startGame(program);
    QVERIFY(!id.isEmpty());
    const QRect c = client(id);

    QPoint at = startRun(c);
    QVERIFY2(at.x() >= 0, "the run starts");
    at = walkTargets(c, at, 3);
    QVERIFY2(at.x() >= 0, "a way to each of the first three targets");
    // Off the path onto the field: the idle look returns.
    display::moveTo(c.topLeft() + QPoint(20, 20));
    QTRY_VERIFY_WITH_TIMEOUT(idleLook(c), 3000);
    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_Display::completeRunToTheWinMessage()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString id = startGame(program);
    QVERIFY(!id.isEmpty());
    const QRect c = client(id);

    QPoint at = startRun(c);
    QVERIFY2(at.x() >= 0, "the run starts");
    at = walkTargets(c, at, 20);
    QVERIFY2(at.x() >= 0, "a way to each of the twenty targets");
    // The goal blinks: walk to it while it shows, then wiggle on it until
    // the message comes.
    QStringList boxes;
    QDeadlineTimer deadline(15000);
    while (boxes.isEmpty() && !deadline.hasExpired()) {
        const auto way = findWay(display::screen(), c, at - c.topLeft(), Green);
        if (!way.empty()) {
            display::movePath(way);
            at = way.back();
        }
        display::moveTo(at + QPoint(1, 0));
        display::moveTo(at);
        boxes = display::findWindows(QStringLiteral("^\u200B$"), 300);
    }
    QCOMPARE(boxes.size(), 1);
    QTest::qWait(200);
    const QImage withBox = display::screen();
    QVERIFY2(!idleLook(c), "the course stays on screen under the message");
    Q_UNUSED(withBox);

    display::key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(display::findWindows(QStringLiteral("^\u200B$"), 100).isEmpty(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(idleLook(c), 3000);
    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(tst_Display)
#include "tst_display.moc"
