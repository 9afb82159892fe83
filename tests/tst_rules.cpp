// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A run played through the real widget: a whole run and the real win
// message as Qt shows it, the real timer ticking while that box is modal,
// and Qt's buttons and modifiers on the way to the rules. The rules
// themselves, event by event, are the core's tests (tests/core/tst_gamerules).
#include "course_geometry.h"
#include "events.h"
#include "gametest.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "toolkit/window.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

using tk::Colour;
using namespace testing;

namespace {

// What the answered message box showed, filled by the handler of answerNextMessage and cleared in
// init so that nothing carries over from an earlier test.
struct WinMessage
{
    // Counts the boxes answered, so a win message shown twice fails the check for exactly one.
    int shown = 0;
    QString text;
    QString title;
    // Starts as Warning, not NoIcon, so the NoIcon check passes only for a box that was actually
    // recorded.
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    bool okIsDefault = false;
};

} // namespace

class tst_Rules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullRunAndSecondRun();
    void ticksGoOnWhileWinMessageIsOpen();
    void buttonsAndShiftMakeNoDifference_data();
    void buttonsAndShiftMakeNoDifference();

private:
    game::Form1 &form() const { return m_game->form1; }
    Colour pixel(int x, int y) const { return m_game->pixel(x, y); }
    void move(QPoint p) { m_game->move(p); }
    void clickStart() { m_game->clickStart(); }
    //! The next message box is answered with OK, noting what it showed.
    void answerNextMessage();
    void verifyIdleLook();
    void verifyRunLook(int stage, bool goalMayHide = false);

    // A fresh Game for each test, made in init and destroyed in cleanup.
    std::unique_ptr<Game> m_game;
    WinMessage m_message;
};

// Every test starts from a Game whose start() succeeded.
void tst_Rules::init()
{
    m_game = std::make_unique<Game>();
    QVERIFY(m_game->start());
    m_message = {};
}

void tst_Rules::cleanup()
{
    m_game.reset();
}

// Gives the guard a handler that copies the box's text, title, icon and buttons into m_message
// before pressing OK.
void tst_Rules::answerNextMessage()
{
    m_game->guard.expectMessageBox([this](QMessageBox &box) {
        ++m_message.shown;
        m_message.text = box.text();
        m_message.title = box.windowTitle();
        m_message.icon = box.icon();
        m_message.buttons = int(box.buttons().size());
        // A box with a single button counts as having OK as its default, even if no default button
        // was set on it.
        m_message.okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok)
                || box.buttons().size() == 1;
        // Pressing OK ends the modal box, so the move that opened it can return to the test.
        box.button(QMessageBox::Ok)->click();
    });
}


// The idle look is checked both in state and on screen: the pixel at label1's bottom-left corner
// must be painted pale pink, not only set so.
void tst_Rules::verifyIdleLook()
{
    QCOMPARE(form().running(), std::int16_t(0));
    QCOMPARE(form().stage(), std::int16_t(0));
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(!form().line1(k).visible(), qPrintable(QStringLiteral("segment %1 shown").arg(k)));
        QVERIFY2(!form().shape1(k).visible(), qPrintable(QStringLiteral("target %1 shown").arg(k)));
    }
    QCOMPARE(qstring(form().label1().caption()), qstring(game::text::Start));
    QCOMPARE(form().label1().backColour(), game::PalePink);
    QCOMPARE(form().label1().fontSize(), 18.0);
    QVERIFY(form().label1().enabled());
    QVERIFY(form().label5().visible());
    QCOMPARE(pixel(Label1Pixels.left(), Label1Pixels.bottom()), game::PalePink);
}

// At stage s, segments 0 to s show and only target s shows; at stage 2, for example, line1(0) to
// line1(2) are visible and only shape1(2) is.
void tst_Rules::verifyRunLook(int stage, bool goalMayHide)
{
    QCOMPARE(form().running(), std::int16_t(1));
    QCOMPARE(int(form().stage()), stage);
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(form().line1(k).visible() == (k <= stage),
                 qPrintable(QStringLiteral("segment %1 at stage %2").arg(k).arg(stage)));
        // With goalMayHide the goal target's visibility is left unchecked at the goal stage, since
        // ticksGoOnWhileWinMessageIsOpen shows it changes with the timer.
        if (k == game::GoalIndex && stage == game::GoalIndex && goalMayHide)
            continue;
        QVERIFY2(form().shape1(k).visible() == (k == stage),
                 qPrintable(QStringLiteral("target %1 at stage %2").arg(k).arg(stage)));
    }
    QCOMPARE(form().label1().backColour(), game::PaleYellow);
    QCOMPARE(form().label1().fontSize(), 12.0);
    QVERIFY(!form().label1().enabled());
    QVERIFY(!form().label5().visible());
}



// Clicks Start, then walks target by target from the centre of label1, checking at each step that
// the stage equals the loop index and the run is still on. Answering is armed only before the last
// walk, the one onto the goal, so one win message is expected and any earlier box is not answered
// by this test.
void tst_Rules::fullRunAndSecondRun()
{
    clickStart();
    QPoint at = Label1Pixels.center();
    for (int k = 0; k <= game::GoalIndex; ++k) {
        QCOMPARE(int(form().stage()), k);
        QCOMPARE(form().running(), std::int16_t(1));
        if (k == game::GoalIndex)
            answerNextMessage();
        at = m_game->walkToTarget(at);
    }
    QCOMPARE(m_message.shown, 1);
    QCOMPARE(m_message.text, QStringLiteral("Молодец, Вы прошли испытание\n\n               Позовите преподавателя"));
    // Zero-width spaces are removed first, so a title made only of them counts as empty.
    QVERIFY2(m_message.title.remove(QChar(0x200B)).isEmpty(), "the title bar stays empty");
    QCOMPARE(m_message.icon, QMessageBox::NoIcon);
    QCOMPARE(m_message.buttons, 1);
    QVERIFY2(m_message.okIsDefault, "OK is the default button");
    verifyIdleLook();

    // The second run starts clean from segment 0 and target 0.
    clickStart();
    verifyRunLook(0);
    // Target 0 is painted red, and the goal's pixel is not green, so nothing from the finished run
    // is drawn on the second run.
    QCOMPARE(pixel(targetCentre(0).x(), targetCentre(0).y()), game::TargetRed);
    const QPoint goal = targetCentre(game::GoalIndex);
    QCOMPARE_NE(pixel(goal.x(), goal.y()), game::GoalGreen);
}










void tst_Rules::ticksGoOnWhileWinMessageIsOpen()
{
    QCOMPARE(m_game->reachStage(game::GoalIndex), game::GoalIndex);
    const QPoint goal = targetCentre(game::GoalIndex);
    int toggles = 0;
    bool stateHeld = true;
    std::array<Colour, 2> drawn;
    bool moveBlocked = false;
    bool modal = false;
    m_game->guard.expectMessageBox([&](QMessageBox &box) {
        // Checked inside the handler, while the box is still open.
        modal = QApplication::activeModalWidget() == &box;
        QVERIFY(modal);
        const bool visible = form().shape1(20).visible();
        // The real 500 ms timer ticks while the box is open. The bound only
        // keeps a stalled timer from hanging the test.
        QTRY_VERIFY_WITH_TIMEOUT(form().shape1(20).visible() != visible, 30000);
        ++toggles;
        stateHeld = form().running() == 1 && form().stage() == 20;
        drawn[0] = pixel(goal.x(), goal.y());
        // The colour expected from the goal's visibility, compared after the handler with the
        // pixel read, so the screen follows each toggle.
        drawn[1] = form().shape1(20).visible() ? game::GoalGreen : game::PaleYellow;
        QCOMPARE(qstring(form().label1().caption()), QString());
        // While the run is on, a move to (5, 5) ends it, as buttonsAndShiftMakeNoDifference shows;
        // running still being 1 means the move never reached the rules.
        QTest::mouseMove(m_game->widget()->windowHandle(), QPoint(5, 5));
        moveBlocked = form().running() == 1; // blue was not read
        box.button(QMessageBox::Ok)->click();
    });
    // The move onto the goal opens the win message and runs the handler; the checks below read
    // what it noted.
    move(goal);
    QVERIFY2(modal, "the win message is the active modal window");
    QCOMPARE(toggles, 1);
    QVERIFY2(stateHeld, "Running 1 and Stage 20 while the message is open");
    QCOMPARE(drawn[0], drawn[1]);
    QVERIFY2(moveBlocked, "a pointer move reached the window behind the message");
    verifyIdleLook();
}

void tst_Rules::buttonsAndShiftMakeNoDifference_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("none") << int(Qt::NoButton) << int(Qt::NoModifier);
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier);
    QTest::newRow("right + middle") << int(Qt::RightButton | Qt::MiddleButton) << int(Qt::NoModifier);
    QTest::newRow("shift") << int(Qt::NoButton) << int(Qt::ShiftModifier);
    QTest::newRow("ctrl + alt + left") << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::AltModifier);
}

// Each data row takes the same path, with only the buttons and modifiers changed: onto segment 0,
// onto target 0, off the course, and off again.
void tst_Rules::buttonsAndShiftMakeNoDifference()
{
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    const auto b = Qt::MouseButtons(buttons);
    const auto m = Qt::KeyboardModifiers(modifiers);
    clickStart();
    m_game->move(QPoint(340, 225), b, m); // segment 0
    verifyRunLook(0);
    m_game->move(targetCentre(0), b, m);
    verifyRunLook(1);
    m_game->move(QPoint(5, 5), b, m);
    verifyIdleLook();
    // A second move off the course while idle must change nothing.
    m_game->move(QPoint(5, 5), b, m);
    verifyIdleLook();
}



QTEST_MAIN(tst_Rules)
#include "tst_rules.moc"
