// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The X11 desktop helpers of the Qt platform with a plain QWidget on a real
// display, under each window manager of tools/run-with-wm.sh: Motif hints
// that leave out moving hold against Qt's own and against a title-bar drag,
// and so does cancelling the window manager's moves (for KWin, which
// ignores those hints); the frame extents are the frame the window manager
// drew, a window is centred frame and all, and a minimised window comes
// back active.
#include "display.h"

#include "platform/qt/x11desktop.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

constexpr QRect Place(200, 150, 320, 200);
constexpr std::uint32_t CloseAndMinimise = x11desktop::function::Close | x11desktop::function::Minimize;
constexpr std::uint32_t Decorations = x11desktop::decoration::Border | x11desktop::decoration::Title
        | x11desktop::decoration::Menu | x11desktop::decoration::Minimize;

enum class Hints { Qt, BeforeShow, AfterShow, AfterFlagsChange };

QString where(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

//! Whether the window manager says window \a id is minimised (ICCCM
//! WM_STATE IconicState); mutter keeps a minimised window mapped.
bool iconic(const QString &id)
{
    constexpr std::uint32_t IconicState = 3;
    const auto state = display::property32(display::windowOf(id), "WM_STATE");
    return !state.empty() && state.front() == IconicState;
}

QString idOf(QWidget &w)
{
    return QString::number(w.winId());
}

//! A top-level window with a title bar and close and minimise boxes, the
//! way the game's windows ask for one.
std::unique_ptr<QWidget> makeWindow(const QString &title)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(title);
    w->setAutoFillBackground(true);
    w->setPalette(QPalette(Qt::darkCyan));
    // Fixed, as the game's windows: mutter puts invisible resize borders
    // around a window the user may resize.
    w->setFixedSize(Place.size());
    return w;
}

//! The frame around \a window as the window tree shows it: the client's
//! place within the root window's child that holds it.
QMargins frameInTree(xcb_window_t window)
{
    xcb_connection_t *c = display::connection();
    xcb_window_t top = window;
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        top = tree->parent;
    }
    const QRect client = display::geometry(QString::number(window));
    const QRect frame = display::geometry(QString::number(top));
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> border(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr), &std::free);
    const int b = border ? border->border_width : 0;
    return { client.left() - frame.left() + b, client.top() - frame.top() + b,
             frame.right() - client.right() + b, frame.bottom() - client.bottom() + b };
}

} // namespace

class tst_X11Desktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void motifHintsDecideWhetherADragMoves_data();
    void motifHintsDecideWhetherADragMoves();
    void frameExtentsAreTheFrameDrawn();
    void centredFrameAndAllBeforeFirstShown();
    void restoreAndActivateBringsBackAMinimisedWindow_data();
    void restoreAndActivateBringsBackAMinimisedWindow();

private:
    bool m_wm = false;
    QString m_wmName;
};

void tst_X11Desktop::initTestCase()
{
    QVERIFY2(x11desktop::onX11(), "the test runs on Qt's xcb platform");
    m_wm = display::windowManagerRuns();
    if (m_wm)
        m_wmName = display::title(QString::number(display::property32(display::root(), "_NET_SUPPORTING_WM_CHECK").front()));
    qInfo("%s %s", m_wm ? "window manager:" : "no window manager", qPrintable(m_wmName));
}

void tst_X11Desktop::motifHintsDecideWhetherADragMoves_data()
{
    QTest::addColumn<Hints>("hints");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("movable");
    QTest::newRow("Qt's own hints") << Hints::Qt << false << true;
    QTest::newRow("close and minimise, set before the first show") << Hints::BeforeShow << false << false;
    QTest::newRow("close and minimise, set on the shown window") << Hints::AfterShow << false << false;
    QTest::newRow("close and minimise, window flags changed since") << Hints::AfterFlagsChange << false << false;
    QTest::newRow("Qt's own hints, moves cancelled") << Hints::Qt << true << false;
    QTest::newRow("close and minimise, moves cancelled") << Hints::BeforeShow << true << false;
}

void tst_X11Desktop::motifHintsDecideWhetherADragMoves()
{
    QFETCH(Hints, hints);
    QFETCH(bool, cancelled);
    QFETCH(bool, movable);
    if (!m_wm)
        QSKIP("no window manager: nothing reads the hints or offers a drag");
    if (hints != Hints::Qt && !cancelled && m_wmName == u"KWin")
        QSKIP("KWin ignores the Motif move function of a window with EWMH hints");
    // Only KWin tells a window of each step of a move, and ends a move on
    // the window's word; the others keep the game in place by its hints.
    if (hints == Hints::Qt && cancelled && m_wmName != u"KWin")
        QSKIP(qPrintable(m_wmName + QStringLiteral(" goes on with a move the window cancels")));
    auto w = makeWindow(QStringLiteral("drag probe"));
    w->setGeometry(Place);
    if (cancelled) {
        w->winId();
        x11desktop::cancelMoves(w->windowHandle());
    }
    if (hints == Hints::BeforeShow || hints == Hints::AfterFlagsChange) {
        w->winId();
        x11desktop::setMotifHints(w->windowHandle(), CloseAndMinimise, Decorations);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (hints == Hints::AfterShow)
        x11desktop::setMotifHints(w->windowHandle(), CloseAndMinimise, Decorations);
    if (hints == Hints::AfterFlagsChange) {
        // Qt writes its own hints again, with moving and resizing allowed.
        w->setWindowFlags(w->windowFlags() | Qt::WindowMaximizeButtonHint);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    const QString id = idOf(*w);
    QTRY_VERIFY2_WITH_TIMEOUT(display::frameExtents(id).top() > 0, "the window manager frames the window", 3000);
    if (hints != Hints::Qt) {
        QTRY_COMPARE_WITH_TIMEOUT(display::property32(display::windowOf(id), "_MOTIF_WM_HINTS").at(1),
                                  CloseAndMinimise, 3000);
    }

    // Mutter takes a press on a frame only once it has made the window
    // the active one. A window manager with much to do, or one that keeps a
    // new window from taking the focus from another (xfwm4), may leave it
    // inactive: the test then asks, as a taskbar does.
    if (!QTest::qWaitFor([&] { return display::activeWindow() == id; }, 1000))
        display::activate(id);
    QTRY_COMPARE_WITH_TIMEOUT(display::activeWindow(), id, 5000);
    // Mutter shows a new window with a short animation and takes no drag of
    // it until that is over.
    QTest::qWait(400);
    const QPoint before = display::geometry(id).topLeft();
    const auto grip = display::titleBar(id);
    QVERIFY2(grip, "a title bar");
    // A drag of the title bar: where the window is after each step and
    // after the release.
    auto drag = [&] {
        display::run({ QStringLiteral("mousemove"), QString::number(grip->x()), QString::number(grip->y()),
                       QStringLiteral("mousedown"), QStringLiteral("1") });
        std::vector<QPoint> seen;
        for (int k = 1; k <= 6; ++k) {
            display::moveTo(*grip + QPoint(25 * k, 15 * k));
            // The window handles what the window manager tells it meanwhile.
            QTest::qWait(50);
            seen.push_back(display::geometry(id).topLeft());
        }
        display::run({ QStringLiteral("mouseup"), QStringLiteral("1") });
        QTest::qWait(200);
        seen.push_back(display::geometry(id).topLeft());
        return seen;
    };
    std::vector<QPoint> seen = drag();

    if (movable) {
        // On a busy machine Mutter's animation may outlast the wait above,
        // and the drag then moves nothing: it is tried again, a few times.
        for (int again = 0; again < 4 && seen.back() == before; ++again) {
            QTest::qWait(500);
            seen = drag();
        }
        QVERIFY2(seen.back() != before, qPrintable(QStringLiteral("a drag moves a window with Qt's hints: still at %1")
                                                           .arg(where(before))));
    } else {
        for (std::size_t k = 0; k < seen.size(); ++k)
            QVERIFY2(seen[k] == before, qPrintable(QStringLiteral("step %1: at %2, not at %3")
                                                           .arg(k + 1).arg(where(seen[k]), where(before))));
    }
}

void tst_X11Desktop::frameExtentsAreTheFrameDrawn()
{
    auto w = makeWindow(QStringLiteral("frame probe"));
    w->setGeometry(Place);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A window kept in its place stays with its title bar on the screen.
    const QRect area(0, 10, 1024, 700);
    if (!m_wm) {
        QCOMPARE(x11desktop::frameExtents(w->windowHandle()), std::nullopt);
        QCOMPARE(x11desktop::titleBarInside(w->windowHandle(), QPoint(3, 0), area), QPoint(3, 0));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(x11desktop::frameExtents(w->windowHandle()).has_value(), 3000);
    const QMargins extents = *x11desktop::frameExtents(w->windowHandle());
    // Mutter's frame window reaches beyond the frame it draws, as far all
    // round, for the pointer to grab the edge: one pixel in mutter 43, more
    // in later ones.
    const QMargins tree = frameInTree(xcb_window_t(w->winId()));
    const int invisible = tree.left() - extents.left();
    QVERIFY2(invisible >= 0, "the frame window is the frame drawn, and an edge all round");
    // Mutter 48's edge is wider where its shadow falls; mutter 43's and
    // every other's is the same all round.
    QVERIFY2(tree.top() >= extents.top() && tree.right() >= extents.right()
                     && tree.bottom() >= extents.bottom(),
             "the frame window holds the frame drawn");
    if (invisible <= 1)
        QCOMPARE(extents + QMargins(invisible, invisible, invisible, invisible), tree);
    QVERIFY2(extents.top() > extents.bottom(), "a title bar at the top");

    QCOMPARE(x11desktop::titleBarInside(w->windowHandle(), QPoint(3, 0), area), QPoint(3, 10 + extents.top()));
    QCOMPARE(x11desktop::titleBarInside(w->windowHandle(), QPoint(-2, 10 + extents.top()), area),
             QPoint(-2, 10 + extents.top()));
    QCOMPARE(x11desktop::titleBarInside(w->windowHandle(), QPoint(3, 400), area), QPoint(3, 400));
}

void tst_X11Desktop::centredFrameAndAllBeforeFirstShown()
{
    auto w = makeWindow(QStringLiteral("centre probe"));
    w->winId();
    // KWin does not say before the window shows: it is centred again then.
    const auto supported = display::property32(display::root(), "_NET_SUPPORTED");
    const bool told = m_wm
            && std::find(supported.begin(), supported.end(), display::atom("_NET_REQUEST_FRAME_EXTENTS"))
                    != supported.end();
    const auto asked = x11desktop::requestFrameExtents(w->windowHandle(), std::chrono::milliseconds(2000));
    QCOMPARE(asked.has_value(), told);
    const QRect area = display::workArea();
    x11desktop::centre(w->windowHandle(), area);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QString id = idOf(*w);
    if (m_wm)
        QTRY_VERIFY_WITH_TIMEOUT(display::frameExtents(id).top() > 0, 3000);
    // Mutter 48 answers before its frames client has drawn the frame, with
    // none: the window is centred again once the frame is there.
    if (told && display::frameExtents(id) != *asked)
        qInfo("the window manager said the frame would be %d, %d, %d, %d", asked->left(), asked->top(),
              asked->right(), asked->bottom());
    QRect frame;
    auto centred = [&] {
        frame = display::frameGeometry(id);
        return std::abs(frame.center().x() - area.center().x()) <= 2
                && std::abs(frame.center().y() - area.center().y()) <= 2;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(centred(), qPrintable(QStringLiteral("the frame %1 %2 x %3 is off the middle of %4 %5 x %6")
                                                            .arg(where(frame.topLeft())).arg(frame.width()).arg(frame.height())
                                                            .arg(where(area.topLeft())).arg(area.width()).arg(area.height())),
                              3000);
}

void tst_X11Desktop::restoreAndActivateBringsBackAMinimisedWindow_data()
{
    QTest::addColumn<bool>("qtKnows");
    QTest::newRow("Qt has seen the minimise") << true;
    QTest::newRow("right after the window manager minimised it") << false;
}

void tst_X11Desktop::restoreAndActivateBringsBackAMinimisedWindow()
{
    QFETCH(bool, qtKnows);
    if (!m_wm)
        QSKIP("no window manager: nothing minimises a window");
    auto other = makeWindow(QStringLiteral("other probe"));
    other->setGeometry(Place.translated(300, 200));
    auto w = makeWindow(QStringLiteral("restore probe"));
    w->setGeometry(Place);
    w->show();
    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    const QString id = idOf(*w);

    display::minimise(id);
    if (qtKnows) {
        QTRY_VERIFY2_WITH_TIMEOUT(iconic(id), "the window manager minimises the window", 3000);
        QTRY_VERIFY2_WITH_TIMEOUT(w->isMinimized(), "Qt sees it minimised", 3000);
    } else {
        // Waiting without handling events: Qt's idea of the window's state
        // is still the old one.
        QDeadlineTimer deadline(3000);
        while (!iconic(id) && !deadline.hasExpired())
            QThread::msleep(10);
        QVERIFY2(iconic(id), "the window manager minimises the window");
    }
    QVERIFY2(x11desktop::isIconic(w->windowHandle()), "WM_STATE says iconic");

    x11desktop::restoreAndActivate(w.get());
    QTRY_VERIFY2_WITH_TIMEOUT(display::viewable(id), "the window shows again", 3000);
    QTRY_VERIFY2_WITH_TIMEOUT(!display::hidden(id), "the window manager no longer says it is hidden", 3000);
    QTRY_COMPARE_WITH_TIMEOUT(display::activeWindow(), id, 3000);
    QVERIFY(!x11desktop::isIconic(w->windowHandle()));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isMinimized(), 3000);
}

QTEST_MAIN(tst_X11Desktop)
#include "tst_x11desktop.moc"
