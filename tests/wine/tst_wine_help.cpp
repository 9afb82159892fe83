// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build's help window under Wine on an X display (Xvfb): the
// Help label opens one window, centred, that grows; the program ends with
// the game window, with the help window open or never opened.
#include "winetest.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString HelpTitle = layout::help::Title;
const QString HelpTitleRegex = display::look::HelpTitle;
const QRect HelpLabel = layout::game::Label5;  // in the game window
const QSize HelpClient = layout::help::Size;
const QRect Label6 = layout::help::Label6;     // "Другие мои программы", through Frame1
const int EnlargedOuterHeight = layout::help::EnlargedOuterHeight; // title bar and borders included

enum class Help { NeverOpened, Open, Enlarged };

QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class tst_WineHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { winetest::killWine(); }
    void cleanupTestCase() { winetest::killWine(); }
    void opensOneCentredWindowThatGrows();
    void programEndsWithGameWindow_data();
    void programEndsWithGameWindow();

private:
    //! Clicks the Help label; returns the one help window's X window, or empty.
    QString openHelp(const QString &game);
    //! Clicks "Другие мои программы"; true once the window's frame has grown.
    bool enlarge(const QString &help);
};

QString tst_WineHelp::openHelp(const QString &game)
{
    display::click(winetest::screenRect(game).topLeft() + HelpLabel.center());
    const QStringList ids = display::findWindows(HelpTitleRegex, 10000);
    if (ids.size() != 1)
        return QString();
    // Drawn once its client shows something other than the screen beneath.
    QTest::qWait(300);
    return ids.front();
}

bool tst_WineHelp::enlarge(const QString &help)
{
    display::click(winetest::screenRect(help).topLeft() + Label6.center());
    QDeadlineTimer deadline(5000);
    while (winetest::windowRects(HelpTitle).frame.height() != EnlargedOuterHeight && !deadline.hasExpired())
        QThread::msleep(50);
    return winetest::windowRects(HelpTitle).frame.height() == EnlargedOuterHeight;
}

void tst_WineHelp::opensOneCentredWindowThatGrows()
{
    winetest::WineProgram program;
    const QString game = winetest::waitForGame(program);
    QVERIFY2(!game.isEmpty(), winetest::missing("the game window shows"));
    QVERIFY2(display::findWindows(HelpTitleRegex, 300).isEmpty(), "no help window at start");

    const QString help = openHelp(game);
    QVERIFY2(!help.isEmpty(), winetest::missing("the Help label opens one help window"));
    QCOMPARE(winetest::netWmName(help), HelpTitle);
    const QRect client = winetest::screenRect(help);
    QCOMPARE(client.size(), HelpClient);
    // Centred as Windows centres a window: its frame, on the screen.
    const winetest::WindowRects rects = winetest::windowRects(HelpTitle);
    QCOMPARE(rects.client, client);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(std::abs(rects.frame.center().x() - screen.center().x()) <= 1
                     && std::abs(rects.frame.center().y() - screen.center().y()) <= 1,
             qPrintable(u"centred on the screen: the frame is "_s + rectText(rects.frame)
                        + u", the client area "_s + rectText(client)));

    // A second click shows the same window: no second one, nothing moved.
    display::click(winetest::screenRect(game).topLeft() + HelpLabel.center());
    QTest::qWait(500);
    QCOMPARE(display::findWindows(HelpTitleRegex, 2000), QStringList(help));
    QCOMPARE(winetest::screenRect(help), client);

    // "Другие мои программы" enlarges it downwards, frame and all, and the
    // X window with it.
    QVERIFY2(enlarge(help), qPrintable(u"enlarged: the frame is "_s + rectText(winetest::windowRects(HelpTitle).frame)));
    const winetest::WindowRects enlarged = winetest::windowRects(HelpTitle);
    QCOMPARE(enlarged.frame.topLeft(), rects.frame.topLeft());
    QCOMPARE(enlarged.frame.width(), rects.frame.width());
    QCOMPARE(enlarged.client.height() - client.height(), enlarged.frame.height() - rects.frame.height());
    QTRY_COMPARE_WITH_TIMEOUT(winetest::screenRect(help), enlarged.client, 3000);

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.exitCode(), 0);
}

void tst_WineHelp::programEndsWithGameWindow_data()
{
    QTest::addColumn<Help>("help");
    QTest::newRow("help window never opened") << Help::NeverOpened;
    QTest::newRow("help window open") << Help::Open;
    QTest::newRow("help window enlarged") << Help::Enlarged;
}

void tst_WineHelp::programEndsWithGameWindow()
{
    QFETCH(Help, help);
    winetest::WineProgram program;
    const QString game = winetest::waitForGame(program);
    QVERIFY2(!game.isEmpty(), winetest::missing("the game window shows"));
    if (help != Help::NeverOpened) {
        const QString id = openHelp(game);
        QVERIFY2(!id.isEmpty(), winetest::missing("the help window opens"));
        if (help == Help::Enlarged)
            QVERIFY2(enlarge(id), "the help window grows");
    }
    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(display::findWindows(HelpTitleRegex, 300).isEmpty(), "no help window is left");
}

QTEST_MAIN(tst_WineHelp)
#include "tst_wine_help.moc"
