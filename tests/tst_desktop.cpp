// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on a desktop with a window manager (openbox, xfwm4,
// kwin or mutter, started by tools/run-with-wm.sh): the window manager's
// own ways of moving a window (title bar, a drag with Alt or Super held,
// the keyboard) leave the game window where it is, and a minimised help
// window comes back with a Help click. It needs a window manager: it runs
// only under one, and fails without.
#include "display.h"

#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

using namespace display::look;
const QRect HelpLabel = layout::game::Label5; // in the game window
const QPoint Home = layout::game::Home;       // the game window's client area by design

enum class Move { TitleBarDrag, AltDrag, SuperDrag, KeyboardMove };

QString where(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

//! Whether the window manager says window \a id is minimised (ICCCM
//! WM_STATE IconicState). A compositing window manager (mutter) keeps a
//! minimised window mapped and only stops showing it.
bool iconic(const QString &id)
{
    constexpr std::uint32_t IconicState = 3;
    const auto state = display::property32(display::windowOf(id), "WM_STATE");
    return !state.empty() && state.front() == IconicState;
}

/*
    Every place a window manager says it moved a window to, in the synthetic
    ConfigureNotify it sends the window (ICCCM 4.1.5), however short the
    window stood there: on an X connection of its own, read after the fact.
*/
class MoveWatch
{
public:
    explicit MoveWatch(xcb_window_t window) : m_c(xcb_connect(nullptr, nullptr))
    {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~MoveWatch() { xcb_disconnect(m_c); }
    MoveWatch(const MoveWatch &) = delete;
    MoveWatch &operator=(const MoveWatch &) = delete;

    //! The places told since the last call.
    std::vector<QPoint> places()
    {
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        std::vector<QPoint> told;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if (event->response_type == (XCB_CONFIGURE_NOTIFY | 0x80)) {
                const auto *n = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
                told.emplace_back(n->x, n->y);
            }
            std::free(event);
        }
        return told;
    }

private:
    xcb_connection_t *m_c;
};

} // namespace

class tst_Desktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gameStaysWhereItIs_data();
    void gameStaysWhereItIs();
    void minimisedHelpComesBackWithHelpClick();
    void doubleClickOnHelpLeavesHelpOnTop();

private:
    //! Where the game's client area is at every step of \a move, in turn.
    std::vector<QPoint> moveWithTheWindowManager(const QString &game, Move move);

    QString m_wm;
};

void tst_Desktop::initTestCase()
{
    const auto check = display::property32(display::root(), "_NET_SUPPORTING_WM_CHECK");
    if (!check.empty())
        m_wm = display::title(QString::number(check.front()));
    QVERIFY2(!m_wm.isEmpty(), "a window manager manages the screen (tools/run-with-wm.sh starts one)");
    qInfo("window manager: %s", qPrintable(m_wm));
}

std::vector<QPoint> tst_Desktop::moveWithTheWindowManager(const QString &game, Move move)
{
    std::vector<QPoint> seen;
    auto look = [&] {
        // A round trip through xdotool lets the window manager catch up.
        display::run({ QStringLiteral("sleep"), QStringLiteral("0.05") });
        seen.push_back(display::geometry(game).topLeft());
    };
    switch (move) {
    case Move::TitleBarDrag: {
        const auto grip = display::titleBar(game);
        if (!grip)
            return {};
        display::run({ QStringLiteral("mousemove"), QString::number(grip->x()), QString::number(grip->y()),
                       QStringLiteral("mousedown"), QStringLiteral("1") });
        for (int k = 1; k <= 8; ++k) {
            const QPoint to = *grip + QPoint(30 * k, 20 * k);
            display::moveTo(to);
            look();
        }
        display::run({ QStringLiteral("mouseup"), QStringLiteral("1") });
        break;
    }
    case Move::AltDrag:
    case Move::SuperDrag: {
        // On the blue field, away from the labels: no run starts.
        const QString modifier = move == Move::AltDrag ? QStringLiteral("alt") : QStringLiteral("super");
        const QPoint grip = display::geometry(game).topLeft() + QPoint(40, 300);
        display::run({ QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                       QStringLiteral("keydown"), modifier, QStringLiteral("mousedown"), QStringLiteral("1") });
        for (int k = 1; k <= 8; ++k) {
            display::moveTo(grip + QPoint(30 * k, 20 * k));
            look();
        }
        display::run({ QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"), modifier });
        break;
    }
    case Move::KeyboardMove:
        display::startKeyboardMove(game);
        look();
        for (const char *arrow : { "Right", "Right", "Right", "Down", "Down", "Right", "Down" }) {
            display::key(QString::fromLatin1(arrow));
            look();
        }
        display::key(QStringLiteral("Return"));
        break;
    }
    look();
    return seen;
}

void tst_Desktop::gameStaysWhereItIs_data()
{
    QTest::addColumn<Move>("move");
    QTest::newRow("title-bar drag") << Move::TitleBarDrag;
    QTest::newRow("Alt drag inside") << Move::AltDrag;
    QTest::newRow("Super drag inside") << Move::SuperDrag;
    QTest::newRow("keyboard move") << Move::KeyboardMove;
}

void tst_Desktop::gameStaysWhereItIs()
{
    QFETCH(Move, move);
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    // A window manager may first place it elsewhere, to show its frame;
    // whether it comes to its own place is tst_display's to check, here it
    // is only to stay wherever it stands.
    QDeadlineTimer settled(3000);
    while (display::geometry(game).topLeft() != Home && !settled.hasExpired())
        QThread::msleep(20);
    const QPoint before = display::geometry(game).topLeft();
    if (before != Home)
        qWarning("the game window stands at %s, not at %s", qPrintable(where(before)), qPrintable(where(Home)));
    QVERIFY2(display::frameExtents(game).top() > 0, "the window manager frames the game window");

    MoveWatch watch(display::windowOf(game));
    const std::vector<QPoint> seen = moveWithTheWindowManager(game, move);
    QVERIFY2(!seen.empty(), "the game window has a title bar");
    // A window manager that offers the move whatever the window's hints
    // (KWin) moves it once before the window ends the move; how far that
    // took it is told, not judged: it depends on the window manager.
    int away = 0;
    const std::vector<QPoint> told = watch.places();
    for (const QPoint &p : told)
        away = std::max(away, (p - before).manhattanLength());
    qInfo("under %s the window manager moved the game window %d times, at most %d px from its place",
          qPrintable(m_wm), int(std::count_if(told.begin(), told.end(), [&](QPoint p) { return p != before; })),
          away);
    for (std::size_t k = 0; k < seen.size(); ++k)
        QVERIFY2(seen[k] == before,
                 qPrintable(QStringLiteral("step %1 of %2 under %3: the client area is at %4, not at %5")
                                    .arg(k + 1).arg(seen.size()).arg(m_wm, where(seen[k]), where(before))));
    // Once it is over, the window stays, and its picture with it.
    QTest::qWait(300);
    QCOMPARE(display::geometry(game).topLeft(), before);
    QCOMPARE(display::screen().pixel(before + QPoint(5, 100)), Blue);

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_Desktop::minimisedHelpComesBackWithHelpClick()
{
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    const QPoint helpLabel = display::geometry(game).topLeft() + HelpLabel.center();
    display::click(helpLabel);
    const QStringList ids = display::findWindows(HelpTitle, 5000);
    QCOMPARE(ids.size(), 1);
    const QString help = ids.front();

    const auto allowed = display::property32(display::windowOf(help), "_NET_WM_ALLOWED_ACTIONS");
    if (std::find(allowed.begin(), allowed.end(), display::atom("_NET_WM_ACTION_MINIMIZE")) == allowed.end())
        QSKIP(qPrintable(m_wm + QStringLiteral(": the window manager offers no minimise for the help window"
                                               " (_NET_WM_ALLOWED_ACTIONS), so it cannot be lost")));
    display::minimise(help);
    QTRY_VERIFY2_WITH_TIMEOUT(iconic(help), "the window manager minimises the help window", 3000);
    QTRY_VERIFY2_WITH_TIMEOUT(display::hidden(help), "the window manager says it is hidden", 3000);

    // A click of its own, not the second half of a double click.
    QThread::msleep(600);
    display::click(helpLabel);
    QTRY_VERIFY2_WITH_TIMEOUT(display::viewable(help) && !iconic(help), "a Help click shows the help window again",
                              3000);
    QTRY_VERIFY2_WITH_TIMEOUT(!display::hidden(help), "the window manager no longer says it is hidden", 3000);
    QTRY_COMPARE_WITH_TIMEOUT(display::activeWindow(), help, 3000);
    QCOMPARE(display::findWindows(HelpTitle, 1000), QStringList(help));

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

void tst_Desktop::doubleClickOnHelpLeavesHelpOnTop()
{
    // A beginner double-clicks: the first click opens the help window, the
    // second press makes the window manager raise the game window over it.
    // It must not stay buried: it has no taskbar entry to find it by.
    display::Program program(QStringLiteral(ZIGUN_BINARY));
    const QString game = display::waitForGame(program);
    QVERIFY2(!game.isEmpty(), "the game window shows");
    const QPoint helpLabel = display::geometry(game).topLeft() + HelpLabel.center();
    display::moveTo(helpLabel);
    display::run({ QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                   QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1") });
    const QStringList ids = display::findWindows(HelpTitle, 5000);
    QCOMPARE(ids.size(), 1);
    const QString help = ids.front();
    auto helpOnTop = [&] {
        const auto stacking = display::property32(display::root(), "_NET_CLIENT_LIST_STACKING");
        const auto h = std::find(stacking.begin(), stacking.end(), display::windowOf(help));
        const auto g = std::find(stacking.begin(), stacking.end(), display::windowOf(game));
        return h != stacking.end() && g != stacking.end() && h > g;
    };
    QTest::qWait(500);
    QTRY_VERIFY2_WITH_TIMEOUT(helpOnTop(), "the help window lies above the game window", 3000);
    QTRY_COMPARE_WITH_TIMEOUT(display::activeWindow(), help, 3000);

    QVERIFY(display::closeWindow(game));
    QVERIFY2(program.waitForExit(), "closing the game window ends the program");
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
