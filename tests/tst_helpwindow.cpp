// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window of the real program on an X display (Xvfb), driven with
// xdotool: the Help label opens one window, centred frame and all on the
// work area, that blinks and grows; the program ends with the game window,
// whatever became of the help window.
#include "display.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using display::look::HelpTitle;
constexpr QRgb TextBlue = 0xff0000ffu;
const QRect HelpLabel = layout::game::Label5; // in the game window
const QSize HelpClient = layout::help::Size;
const QRect Label6 = layout::help::Label6;    // in the help window, through Frame1
const int EnlargedHeight = layout::help::EnlargedOuterHeight; // frame and all

enum class Help { NeverMade, Closed, Open, Enlarged };

bool hasColour(const QImage &shot, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) == colour)
                return true;
    return false;
}

} // namespace

class tst_HelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensOneWindowThatBlinksAndGrows();
    void frameCentredOnTheWorkArea_data();
    void frameCentredOnTheWorkArea();
    void programEndsWithGameWindow_data();
    void programEndsWithGameWindow();
    void linkWithoutUrlHandler();

private:
    //! Clicks the Help label; returns the one help window's id, or empty.
    QString openHelp(const QString &game);
};

QString tst_HelpWindow::openHelp(const QString &game)
{
    display::click(display::geometry(game).topLeft() + HelpLabel.center());
    const QStringList ids = display::findWindows(HelpTitle, 5000);
    return ids.size() == 1 ? ids.front() : QString();
}

void tst_HelpWindow::opensOneWindowThatBlinksAndGrows()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    QVERIFY2(display::findWindows(HelpTitle, 300).isEmpty(), "no help window at start");

    const QString help = openHelp(game);
    QVERIFY2(!help.isEmpty(), "the Help label opens one help window");
    const QRect client = display::geometry(help);
    QCOMPARE(client.size(), HelpClient);
    // Label6 blinks on the screen: its words blue, then not.
    const QRect label6 = Label6.translated(client.topLeft());
    bool blue = false, notBlue = false;
    QDeadlineTimer deadline(4000);
    while (!(blue && notBlue) && !deadline.hasExpired()) {
        (hasColour(display::screen(), label6, TextBlue) ? blue : notBlue) = true;
        QThread::msleep(40);
    }
    QVERIFY2(blue && notBlue, "Label6 blinks blue and black");

    // A second click shows the same window: no second one, nothing moved.
    // (Apart in time from the first, or the two make one double click.)
    QThread::msleep(600);
    display::click(display::geometry(game).topLeft() + HelpLabel.center());
    QTest::qWait(500);
    QCOMPARE(display::findWindows(HelpTitle, 2000), QStringList(help));
    QCOMPARE(display::geometry(help), client);

    // Label6 enlarges it downwards, to an outer height frame and all; a
    // second click changes nothing.
    auto outerHeight = [&help] { return display::frameGeometry(help).height(); };
    for (int i = 0; i < 2; ++i) {
        display::click(label6.center());
        QDeadlineTimer grown(3000);
        while (outerHeight() != EnlargedHeight && !grown.hasExpired())
            QThread::msleep(20);
        const QRect enlarged = display::geometry(help);
        QCOMPARE(outerHeight(), EnlargedHeight);
        QCOMPARE(enlarged.topLeft(), client.topLeft());
        QCOMPARE(enlarged.width(), client.width());
    }
    // The programs text shows below the frame: dark letters on a white box.
    const QImage shot = display::screen();
    const QRect text1 = layout::help::Text1.translated(client.topLeft());
    QVERIFY2(hasColour(shot, text1.adjusted(4, 4, -20, -4), 0xff000000u), "the programs text shows");

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
    QVERIFY2(display::findWindows(HelpTitle, 300, false).isEmpty(), "no help window is left");
}

void tst_HelpWindow::frameCentredOnTheWorkArea_data()
{
    QTest::addColumn<int>("loads");
    QTest::newRow("first load") << 1;
    QTest::newRow("loaded again after a close") << 2;
}

void tst_HelpWindow::frameCentredOnTheWorkArea()
{
    QFETCH(int, loads);
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    QString help;
    for (int k = 1; k <= loads; ++k) {
        if (!help.isEmpty()) {
            QVERIFY(display::closeWindow(help));
            QTRY_VERIFY_WITH_TIMEOUT(display::findWindows(HelpTitle, 0).isEmpty(), 5000);
            // Two clicks on one spot within the double-click time are a
            // double click, which is one Click: a user takes longer.
            QThread::msleep(600);
        }
        help = openHelp(game);
        QVERIFY2(!help.isEmpty(), qPrintable(QStringLiteral("the help window opens, time %1").arg(k)));
    }
    // The window the user sees, frame and all, stands in the middle of the
    // desktop's work area once the window manager has framed it.
    const QRect area = display::workArea();
    QRect frame;
    auto centred = [&] {
        frame = display::frameGeometry(help);
        return std::abs(frame.center().x() - area.center().x()) <= 2
                && std::abs(frame.center().y() - area.center().y()) <= 2;
    };
    QDeadlineTimer deadline(2000);
    while (!centred() && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY2(centred(), qPrintable(QStringLiteral("centred on the work area %1, %2 %3 x %4: the frame "
                                                  "is at %5, %6 %7 x %8")
                                           .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                                           .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_HelpWindow::programEndsWithGameWindow_data()
{
    QTest::addColumn<Help>("help");
    QTest::newRow("help window never made") << Help::NeverMade;
    QTest::newRow("help window closed") << Help::Closed;
    QTest::newRow("help window open") << Help::Open;
    QTest::newRow("help window enlarged") << Help::Enlarged;
}

void tst_HelpWindow::programEndsWithGameWindow()
{
    QFETCH(Help, help);
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    if (help != Help::NeverMade) {
        const QString id = openHelp(game);
        QVERIFY2(!id.isEmpty(), "the help window opens");
        if (help == Help::Enlarged)
            display::click(Label6.translated(display::geometry(id).topLeft()).center());
        if (help == Help::Closed) {
            QVERIFY(display::closeWindow(id));
            QDeadlineTimer deadline(5000);
            while (!display::findWindows(HelpTitle, 0).isEmpty() && !deadline.hasExpired())
                QThread::msleep(20);
            QVERIFY2(display::findWindows(HelpTitle, 0).isEmpty(), "the help window closes");
            QCOMPARE(program.process().state(), QProcess::Running);
        }
    }
    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_HelpWindow::linkWithoutUrlHandler()
{
    // No program on the path opens links: the hand-over fails, the error
    // ends the click's handler, and the program goes on.
    QProcessEnvironment environment = display::programEnvironment();
    for (const char *name : { "BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                              "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZIGUN_BINARY), {});
    const QString game = display::waitForGame(process);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    const QString help = openHelp(game);
    QVERIFY2(!help.isEmpty(), "the help window opens");
    const QPoint label9 = display::geometry(help).topLeft() + layout::help::Label9.topLeft() + QPoint(20, 6);
    display::click(label9);
    QByteArray errors;
    QDeadlineTimer deadline(5000);
    while (!errors.contains("about.Label9_Click") && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        errors += process.readAllStandardError();
    }
    QVERIFY2(errors.contains("about.Label9_Click"), errors.constData());
    QCOMPARE(process.state(), QProcess::Running);
    QCOMPARE(display::findWindows(HelpTitle, 2000), QStringList(help));

    QVERIFY(display::closeWindow(game));
    QVERIFY2(process.waitForFinished(10000), "closing the game window ends the program");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
