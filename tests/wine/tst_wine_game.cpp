// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows build's game window under Wine on an X display (Xvfb), driven
// with xdotool as a person would: its title and size, its idle picture
// beside the Linux build's, a run ended on the blue, one whole run to the
// win message, and its end.
#include "displaytest/walk.h"
#include "winetest.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using namespace display::look;
using walk::hex;
using walk::where;

const QString Title = layout::game::Title;
const QString WinMessage = QStringLiteral(
        "Молодец, Вы прошли испытание\\r\\n\\r\\n               Позовите преподавателя");
constexpr QSize ClientSize(648, 536);
constexpr QPoint Home(3, 22);
const QRect Label5 = layout::game::Label5; // the Help label
constexpr int LineHeight = 28;          // the start caption's one line, at most
constexpr int ColourBtnFace = 15;       // GetSysColor's index of the button face

bool isCourse(QRgb c)
{
    return c == PaleYellow || c == Red || c == Green;
}

//! The smallest rectangle holding every pixel of \a area in \a picture
//! that is not \a back: a caption's letters.
QRect inkBounds(const QImage &picture, const QRect &area, QRgb back)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != back)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

/*!
    Where the idle picture \a shot of the client area differs from the
    Linux build's \a linux: every pixel outside the two labels alike, the
    start label pale pink around letters on one line, centred as on Linux,
    the Help label one system colour around its letters. Empty when none.
*/
QString idleDifference(const QImage &shot, const QImage &linux, QRgb buttonFace)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!Label1.contains(x, y) && !Label5.contains(x, y) && shot.pixel(x, y) != linux.pixel(x, y))
                return QStringLiteral("%1 is %2, on Linux %3")
                        .arg(where({ x, y }), hex(shot.pixel(x, y)), hex(linux.pixel(x, y)));

    const QRect ink = inkBounds(shot, Label1, PalePink);
    const QRect linuxInk = inkBounds(linux, Label1, PalePink);
    if (ink.isEmpty())
        return QStringLiteral("no caption in the start label");
    if (ink.top() < Label1.top() + 1 || ink.bottom() >= Label1.top() + LineHeight)
        return QStringLiteral("the start caption is not on the label's first line: rows %1 to %2")
                .arg(ink.top()).arg(ink.bottom());
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (isCourse(shot.pixel(x, y)) || shot.pixel(x, y) == Blue)
                return QStringLiteral("%1 in the start caption is %2").arg(where({ x, y }), hex(shot.pixel(x, y)));
    if (std::abs(ink.center().x() - linuxInk.center().x()) > 12)
        return QStringLiteral("the start caption spans columns %1 to %2, on Linux %3 to %4")
                .arg(ink.left()).arg(ink.right()).arg(linuxInk.left()).arg(linuxInk.right());

    for (QPoint p : { Label5.topLeft(), Label5.topRight(), Label5.bottomLeft(), Label5.bottomRight() })
        if (shot.pixel(p) != buttonFace)
            return QStringLiteral("the Help label's corner %1 is %2, not the button face %3")
                    .arg(where(p), hex(shot.pixel(p)), hex(buttonFace));
    const QRect helpInk = inkBounds(shot, Label5, buttonFace);
    if (helpInk.isEmpty() || std::abs(helpInk.center().x() - Label5.center().x()) > 6)
        return QStringLiteral("the Help caption is not centred in its label");
    return QString();
}

} // namespace

class tst_WineGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsLooksRightAndCloses();
    void blueEndsTheRun();
    void completeRunToTheWinMessage();

private:
    QString startGame(winetest::WineProgram &program);
    QImage client() const { return display::screen().copy(m_client); }
    //! Waits up to \a timeoutMs for the idle picture; what differs, or empty.
    QString waitForIdle(int timeoutMs);

    QImage m_linuxIdle;
    QRgb m_buttonFace = 0;
    QRect m_client;
};

void tst_WineGame::initTestCase()
{
    winetest::killWine();
    // The Linux build's idle picture, on this same screen.
    QProcessEnvironment environment = display::programEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    display::Program linux(QStringLiteral(ZIGUN_BINARY), environment);
    const QString id = display::waitForGame(linux);
    QVERIFY2(!id.isEmpty(), "the Linux build's game window shows");
    QTest::qWait(300);
    m_linuxIdle = display::screen().copy(display::geometry(id));
    QCOMPARE(m_linuxIdle.size(), ClientSize);
    QVERIFY(display::closeWindow(id));
    QVERIFY(linux.waitForExit());

    m_buttonFace = winetest::systemColour(ColourBtnFace);
    QVERIFY2(m_buttonFace != 0, "the button face colour from Wine");
}

void tst_WineGame::cleanupTestCase()
{
    winetest::killWine();
}

QString tst_WineGame::startGame(winetest::WineProgram &program)
{
    const QString id = winetest::waitForGame(program);
    if (!id.isEmpty())
        m_client = winetest::screenRect(id);
    return id;
}

QString tst_WineGame::waitForIdle(int timeoutMs)
{
    QString difference;
    QDeadlineTimer deadline(timeoutMs);
    do {
        difference = idleDifference(client(), m_linuxIdle, m_buttonFace);
        if (difference.isEmpty())
            return difference;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return difference;
}

void tst_WineGame::startsLooksRightAndCloses()
{
    winetest::WineProgram program;
    const QString id = startGame(program);
    QVERIFY2(!id.isEmpty(), winetest::missing("one game window with the exact title"));
    QCOMPARE(winetest::netWmName(id), Title);
    QCOMPARE(m_client.size(), ClientSize);
    // The client area is at its place unless the frame would then leave
    // the screen: Wine's title bar is 18 pixels high in Wine 8, 25 in
    // Wine 10, so the frame's top goes to the screen's top there.
    const QRect frame = winetest::windowRects(Title).frame;
    QVERIFY2(frame.contains(m_client), "the Windows frame around the client area");
    const QPoint inset = m_client.topLeft() - frame.topLeft();
    QCOMPARE(m_client.topLeft(), QPoint(std::max(Home.x(), inset.x()), std::max(Home.y(), inset.y())));
    const QString difference = waitForIdle(3000);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    QVERIFY(display::closeWindow(id));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.exitCode(), 0);
}

void tst_WineGame::blueEndsTheRun()
{
    winetest::WineProgram program;
    const QString id = startGame(program);
    QVERIFY(!id.isEmpty());

    const walk::Walk walked = walk::startAndWalk({ m_client.topLeft() }, 3);
    QVERIFY2(walked.at, winetest::missing(qPrintable(walked.failure)).constData());
    // Off the path onto the field: the idle picture returns.
    display::moveTo(m_client.topLeft() + QPoint(20, 20));
    const QString difference = waitForIdle(3000);
    QVERIFY2(difference.isEmpty(), qPrintable(u"after the blue: "_s + difference));

    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
    QCOMPARE(program.exitCode(), 0);
}

void tst_WineGame::completeRunToTheWinMessage()
{
    winetest::WineProgram program;
    const QString id = startGame(program);
    QVERIFY(!id.isEmpty());

    const walk::Client board { m_client.topLeft() };
    const walk::Walk walked = walk::startAndWalk(board, game::GoalIndex);
    QVERIFY2(walked.at, winetest::missing(qPrintable(walked.failure)).constData());

    // The goal's stage (startAndWalk waited for its picture), the goal
    // blinking.
    const QPoint goal = testing::targetCentre(game::GoalIndex);
    bool shown = false, hidden = false;
    QDeadlineTimer blink(5000);
    while (!(shown && hidden) && !blink.hasExpired()) {
        (client().pixel(goal) == Green ? shown : hidden) = true;
        QThread::msleep(40);
    }
    QVERIFY2(shown && hidden, "the goal blinks");

    std::vector<winetest::MessageBox> messages;
    walk::reachGoal(board, *walked.at, [&] {
        messages = winetest::messageBoxes();
        return !messages.empty();
    });
    QVERIFY2(!messages.empty(), winetest::missing("the win message shows"));
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages.front().title, QString(u""_s));
    QCOMPARE(messages.front().text, WinMessage);
    QCOMPARE(messages.front().buttons, QStringList(u"OK"_s));
    // On the screen too: one more window, its title truly empty.
    const QStringList boxes = winetest::otherWindows(id);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(winetest::netWmName(boxes.front()), QString(u""_s));

    display::key(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(winetest::otherWindows(id).isEmpty(), 5000);
    QVERIFY2(winetest::messageBoxes().empty(), "one OK closes the message");
    const QString idle = waitForIdle(3000);
    QVERIFY2(idle.isEmpty(), qPrintable(u"after OK: "_s + idle));

    QVERIFY(display::closeWindow(id));
    QVERIFY(program.waitForExit());
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(tst_WineGame)
#include "tst_wine_game.moc"
