// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The X11 desktop helpers of the Qt platform with a plain QWidget on a real
// display, under each window manager of tools/run-with-wm.sh: Motif hints
// that leave out moving hold against Qt's own and against a title-bar drag,
// the frame extents are the frame the window manager drew, a window is
// centred frame and all before it is first shown, and a minimised window
// comes back active.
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
};

void tst_X11Desktop::initTestCase()
{
    QVERIFY2(x11desktop::onX11(), "the test runs on Qt's xcb platform");
    m_wm = display::windowManagerRuns();
    qInfo("%s", m_wm ? "a window manager runs" : "no window manager");
}

void tst_X11Desktop::motifHintsDecideWhetherADragMoves_data()
{
    QTest::addColumn<Hints>("hints");
    QTest::addColumn<bool>("movable");
    QTest::newRow("Qt's own hints") << Hints::Qt << true;
    QTest::newRow("close and minimise, set before the first show") << Hints::BeforeShow << false;
    QTest::newRow("close and minimise, set on the shown window") << Hints::AfterShow << false;
    QTest::newRow("close and minimise, window flags changed since") << Hints::AfterFlagsChange << false;
}

void tst_X11Desktop::motifHintsDecideWhetherADragMoves()
{
    QFETCH(Hints, hints);
    QFETCH(bool, movable);
    if (!m_wm)
        QSKIP("no window manager: nothing reads the hints or offers a drag");
    auto w = makeWindow(QStringLiteral("drag probe"));
    w->setGeometry(Place);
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

    const QPoint before = display::geometry(id).topLeft();
    const auto grip = display::titleBar(id);
    QVERIFY2(grip, "a title bar");
    display::run({ QStringLiteral("mousemove"), QString::number(grip->x()), QString::number(grip->y()),
                   QStringLiteral("mousedown"), QStringLiteral("1") });
    std::vector<QPoint> seen;
    for (int k = 1; k <= 6; ++k) {
        display::moveTo(*grip + QPoint(25 * k, 15 * k));
        display::run({ QStringLiteral("sleep"), QStringLiteral("0.05") });
        seen.push_back(display::geometry(id).topLeft());
    }
    display::run({ QStringLiteral("mouseup"), QStringLiteral("1") });
    QTest::qWait(200);
    seen.push_back(display::geometry(id).topLeft());

    if (movable) {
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
    if (!m_wm) {
        QCOMPARE(x11desktop::frameExtents(w->windowHandle()), std::nullopt);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(x11desktop::frameExtents(w->windowHandle()).has_value(), 3000);
    const QMargins extents = *x11desktop::frameExtents(w->windowHandle());
    QCOMPARE(extents, frameInTree(xcb_window_t(w->winId())));
    QVERIFY2(extents.top() > extents.bottom(), "a title bar at the top");
}

void tst_X11Desktop::centredFrameAndAllBeforeFirstShown()
{
    auto w = makeWindow(QStringLiteral("centre probe"));
    w->resize(Place.size());
    w->winId();
    const auto asked = x11desktop::requestFrameExtents(w->windowHandle(), std::chrono::milliseconds(2000));
    QCOMPARE(asked.has_value(), m_wm);
    const QRect area = display::workArea();
    w->setGeometry(x11desktop::centredClient(area, Place.size(), asked.value_or(QMargins())));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QString id = idOf(*w);
    if (m_wm) {
        QTRY_VERIFY_WITH_TIMEOUT(display::frameExtents(id).top() > 0, 3000);
        QCOMPARE(display::frameExtents(id), *asked);
    }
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
        QTRY_VERIFY2_WITH_TIMEOUT(!display::viewable(id), "the window manager minimises the window", 3000);
        QTRY_VERIFY2_WITH_TIMEOUT(w->isMinimized(), "Qt sees it minimised", 3000);
    } else {
        // Waiting without handling events: Qt's idea of the window's state
        // is still the old one.
        QDeadlineTimer deadline(3000);
        while (display::viewable(id) && !deadline.hasExpired())
            QThread::msleep(10);
        QVERIFY2(!display::viewable(id), "the window manager minimises the window");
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
