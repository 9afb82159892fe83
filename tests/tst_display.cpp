// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on an X display (Xvfb), driven with xdotool as a
// person would: it starts, looks right, stays put, plays, and ends.
#include "display.h"
#include "displaytest/walk.h"

#include <QTest>


namespace {

using namespace display::look;

bool isCourse(QRgb c)
{
    return c == PaleYellow || c == Red || c == Green;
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
    QRect client(const QString &id) { return display::geometry(id); }
    bool idleLook(const QRect &client);
};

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
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "one game window with the exact caption");
    QCOMPARE(display::title(id), layout::game::Title);
    const QRect c = client(id);
    QCOMPARE(c.size(), layout::game::Size);

    const QImage shot = display::screen();
    auto at = [&](int x, int y) { return shot.pixel(c.topLeft() + QPoint(x, y)); };
    auto atPoint = [&](QPoint p) { return at(p.x(), p.y()); };
    QCOMPARE(at(5, 5), Blue);
    QCOMPARE(atPoint(c.bottomRight() - c.topLeft()), Blue);
    QCOMPARE(atPoint(Label1.bottomLeft() + QPoint(1, -1)), PalePink);
    // The Help label's button face, beside its caption.
    QCOMPARE(atPoint(layout::game::Label5.bottomLeft() + QPoint(2, -1)), QColor(0xef, 0xef, 0xef).rgb());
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
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "the game window shows");
    // Its place by design; a window manager may move it by up to its
    // frame's width so that the frame shows (xfwm4 keeps title bars on the
    // screen).
    const QPoint design = layout::game::Home;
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
    display::MoveWatch watch(id);
    display::run({ QStringLiteral("windowmove"), id, QStringLiteral("200"), QStringLiteral("150") });
    // The window manager moves it, and the window asks to go back. xdotool
    // only sends the request: a window manager with much to do may not
    // have moved the window yet when the test first looks.
    QTRY_VERIFY2_WITH_TIMEOUT(watch.leftPlace(home), "the window was never moved away", 10000);
    QTRY_COMPARE_WITH_TIMEOUT(client(id).topLeft(), home, 10000);
    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
}

void tst_Display::blueEndsTheRun()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "the game window shows");
    const QRect c = client(id);

    const walk::Walk walked = walk::startAndWalk({ c.topLeft() }, 3);
    QVERIFY2(walked.at, qPrintable(walked.failure));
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
    const QString id = display::waitForGame(program);
    QVERIFY2(!id.isEmpty(), "the game window shows");
    const QRect c = client(id);
    const walk::Client client { c.topLeft() };

    const walk::Walk walked = walk::startAndWalk(client, game::GoalIndex);
    QVERIFY2(walked.at, qPrintable(walked.failure));
    QStringList boxes;
    const bool won = walk::reachGoal(client, *walked.at, [&] {
        boxes = display::findWindows(MessageBoxTitle, 300);
        return !boxes.isEmpty();
    });
    QVERIFY2(won, "the message box shows once the pointer is on the goal");
    boxes = display::findSettledWindows(MessageBoxTitle, 0);
    QCOMPARE(boxes.size(), 1);
    // Under the message the game window still shows the goal's stage, where
    // the box does not cover it; its input waits for the box.
    QTest::qWait(200);
    // A compositing window manager (mutter) casts the box's shadow on the
    // game window around its frame: that ring is the box's too.
    constexpr int Shadow = 48;
    const QRect box = display::frameGeometry(boxes.front())
                              .translated(-c.topLeft())
                              .adjusted(-Shadow, -Shadow, Shadow, Shadow);
    const QString underTheBox = walk::stageDifference(client.grab(), client, game::GoalIndex,
                                                      walk::stagePicture(game::GoalIndex), box);
    QVERIFY2(underTheBox.isEmpty(), qPrintable(underTheBox));

    display::key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(display::findWindows(MessageBoxTitle, 100).isEmpty(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(idleLook(c), 3000);
    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(tst_Display)
#include "tst_display.moc"
