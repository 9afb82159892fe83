// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build's game window under Wine with a window manager in the
// X server (run under with_openbox.sh): it stays where it is when its title
// bar is dragged and when the system menu's Move is used with the keys, and
// after a storm of the pupil's events one close ends the program. A close
// sent to one of its windows that never show harms nothing.
#include "winetest.h"

#include <QTest>

namespace {

const QString Title = layout::game::Title;

enum class Move { TitleBarDrag, SystemMenuMove };

QString where(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class tst_WineMove : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { winetest::killWine(); }
    void cleanupTestCase() { winetest::killWine(); }
    void staysInPlace_data();
    void staysInPlace();
    void oneCloseEndsTheProgramAfterAStorm();
    void hiddenWindowsRefuseToClose();

private:
    //! Asks each of the program's windows that never show to close: a
    //! script that looks for the program's window by its class or its
    //! process finds those too, Wine's own ones first.
    static QStringList closeHiddenWindows(const QStringList &shown);
};

void tst_WineMove::staysInPlace_data()
{
    QTest::addColumn<Move>("move");
    QTest::newRow("title bar dragged") << Move::TitleBarDrag;
    QTest::newRow("system menu's Move") << Move::SystemMenuMove;
}

void tst_WineMove::staysInPlace()
{
    QFETCH(Move, move);
    winetest::WineProgram program;
    const QString id = winetest::waitForGame(program);
    QVERIFY2(!id.isEmpty(), winetest::missing("the game window shows"));
    const QRect home = winetest::screenRect(id);
    QVERIFY2(home.top() > 0, "the window manager gives it a title bar");
    const winetest::WindowRects before = winetest::windowRects(Title);
    QCOMPARE(before.client, home);

    if (move == Move::TitleBarDrag) {
        // The title bar the window manager draws, just above the client area.
        const QPoint grip = home.topLeft() + QPoint(home.width() / 3, -std::min(8, home.top()));
        display::run({ QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                       QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                       QStringLiteral("0.1"), QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                       QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("sleep"),
                       QStringLiteral("0.2"), QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                       QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("sleep"),
                       QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1") });
    } else {
        int posted = -1;
        winetest::peek({ QStringLiteral("sysmove"), Title }, &posted);
        QCOMPARE(posted, 0);
        QTest::qWait(500);
        display::run({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                       QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
                       QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return") });
    }
    // Give a move the time to show before looking.
    QTest::qWait(1000);
    QCOMPARE(where(winetest::screenRect(id).topLeft()), where(home.topLeft()));
    QCOMPARE(winetest::windowRects(Title).frame, before.frame);

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.exitCode(), 0);
}

void tst_WineMove::oneCloseEndsTheProgramAfterAStorm()
{
    winetest::WineProgram program;
    const QString id = winetest::waitForGame(program);
    QVERIFY2(!id.isEmpty(), winetest::missing("the game window shows"));
    const QRect home = winetest::screenRect(id);

    // Moves and clicks all over the window and its title bar, with no pause
    // between them, double clicks on the Help label and on the start label,
    // a press held across the window and the keys that open the system menu.
    QStringList storm;
    const QPoint help = home.topLeft() + layout::game::Label5.center();
    const QPoint start = home.topLeft() + layout::game::Label1.center();
    for (int i = 0; i < 400; ++i) {
        const QPoint p = home.topLeft()
                + QPoint((i * 97) % home.width(), (i * 61) % (home.height() + 20) - 20);
        storm << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y());
        if (i % 23 == 0)
            storm << QStringLiteral("click") << QStringLiteral("1");
        if (i % 97 == 0)
            storm << QStringLiteral("mousemove") << QString::number(help.x()) << QString::number(help.y())
                  << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                  << QStringLiteral("--delay") << QStringLiteral("30") << QStringLiteral("1");
        if (i % 131 == 0)
            storm << QStringLiteral("mousemove") << QString::number(start.x()) << QString::number(start.y())
                  << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                  << QStringLiteral("--delay") << QStringLiteral("30") << QStringLiteral("1");
        if (i == 200)
            storm << QStringLiteral("mousedown") << QStringLiteral("1");
        if (i == 260)
            storm << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("key")
                  << QStringLiteral("alt") << QStringLiteral("F10") << QStringLiteral("Escape");
    }
    display::run(storm);
    QVERIFY2(!winetest::crashed(), "the storm crashed the program");

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "one close ends the program");
    QCOMPARE(program.exitCode(), 0);
}

QStringList tst_WineMove::closeHiddenWindows(const QStringList &shown)
{
    QStringList hidden = winetest::programWindows(false);
    for (const QString &id : shown)
        hidden.removeAll(id);
    for (const QString &id : std::as_const(hidden))
        display::closeWindow(id);
    return hidden;
}

void tst_WineMove::hiddenWindowsRefuseToClose()
{
    winetest::WineProgram program;
    const QString game = winetest::waitForGame(program);
    QVERIFY2(!game.isEmpty(), winetest::missing("the game window shows"));

    QVERIFY2(!closeHiddenWindows({ game }).isEmpty(), "the program has windows that never show");
    QTest::qWait(1000);
    QVERIFY2(program.process().state() == QProcess::Running, "the program runs on");
    QVERIFY2(display::viewable(game), "the game window stays");

    // The windows it opens later and its timers are still there.
    display::click(winetest::screenRect(game).topLeft() + layout::game::Label5.center());
    const QStringList helps = display::findWindows(display::look::HelpTitle, 10000);
    QVERIFY2(helps.size() == 1, winetest::missing("the Help label opens the help window"));
    const QString help = helps.front();
    closeHiddenWindows({ game, help });
    QTest::qWait(500);
    QVERIFY2(display::viewable(help), "the help window stays");

    // "Другие мои программы" blinks blue and black.
    const QRect label6 = layout::help::Label6.translated(winetest::screenRect(help).topLeft());
    auto isBlue = [&] {
        const QImage shot = display::screen().copy(label6);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(0, 0, 255))
                    return true;
        return false;
    };
    bool blue = false, black = false;
    QDeadlineTimer blink(3000);
    while (!(blue && black) && !blink.hasExpired()) {
        (isBlue() ? blue : black) = true;
        QThread::msleep(40);
    }
    QVERIFY2(blue && black, "Label6 blinks");

    // Its tooltip shows.
    display::moveTo(label6.center());
    QStringList tips;
    QDeadlineTimer hover(5000);
    while (tips.isEmpty() && !hover.hasExpired()) {
        QThread::msleep(100);
        tips = winetest::otherWindows(game);
        tips.removeAll(help);
    }
    QVERIFY2(!tips.isEmpty(), "Label6's tooltip shows");

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "one close of the game window ends the program");
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(tst_WineMove)
#include "tst_wine_move.moc"
