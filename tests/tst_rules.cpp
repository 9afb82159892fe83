// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a run, played through the real window: start, advance,
// reset, blink, the win message, and a long random storm of events.
#include "course_geometry.h"
#include "events.h"
#include "gametest.h"
#include "paths.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "toolkit/window.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

using tk::Colour;
using namespace testing;

namespace {

struct WinMessage
{
    int shown = 0;
    QString text;
    QString title;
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

    void idleIgnoresEverything();
    void startOfRun();
    void fullRunAndSecondRun();
    void readings_data();
    void readings();
    void blueResetsAtEveryStage_data();
    void blueResetsAtEveryStage();
    void advanceKeepsHiddenTargetRedForTheSameEvent();
    void captionAtEarlyStages();
    void captionBlinksAtStageFive();
    void hintRuleFromStageSix();
    void goalBlinksAndWinsOnlyWhileShown();
    void ticksGoOnWhileWinMessageIsOpen();
    void buttonsAndShiftMakeNoDifference_data();
    void buttonsAndShiftMakeNoDifference();
    void redAtGoalStageChangesNothing();
    void storm();

private:
    game::Form1 &form() const { return m_game->form1; }
    tk::Window *window() const { return m_game->window(); }
    Colour pixel(int x, int y) const { return m_game->pixel(x, y); }
    void tick() { m_game->tick(); }
    void move(QPoint p) { m_game->move(p); }
    void clickStart() { m_game->clickStart(); }
    //! The next message box is answered with OK, noting what it showed.
    void answerNextMessage();
    //! Shows a patch of \a colour at the top left of the field, drawn by the
    //! window like any control; disabled, it passes moves to the window.
    void showPatch(Colour colour);
    void verifyIdleLook();
    void verifyRunLook(int stage, bool goalMayHide = false);

    std::unique_ptr<Game> m_game;
    WinMessage m_message;
};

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

void tst_Rules::answerNextMessage()
{
    m_game->guard.expectMessageBox([this](QMessageBox &box) {
        ++m_message.shown;
        m_message.text = box.text();
        m_message.title = box.windowTitle();
        m_message.icon = box.icon();
        m_message.buttons = int(box.buttons().size());
        m_message.okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok)
                || box.buttons().size() == 1;
        box.button(QMessageBox::Ok)->click();
    });
}

void tst_Rules::showPatch(Colour colour)
{
    window()->addLabel(u"Patch", { .rect = { 225, 225, 150, 150 }, .caption = {}, .back = colour,
                                   .enabled = false });
    window()->render();
}

void tst_Rules::verifyIdleLook()
{
    QCOMPARE(form().Running, std::int16_t(0));
    QCOMPARE(form().Stage, std::int16_t(0));
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(!form().Line1(k).visible(), qPrintable(QStringLiteral("segment %1 shown").arg(k)));
        QVERIFY2(!form().Shape1(k).visible(), qPrintable(QStringLiteral("target %1 shown").arg(k)));
    }
    QCOMPARE(qstring(form().Label1->caption()), qstring(game::text::Start));
    QCOMPARE(form().Label1->backColour(), game::PalePink);
    QCOMPARE(form().Label1->fontSize(), 18.0);
    QVERIFY(form().Label1->enabled());
    QVERIFY(form().Label5->visible());
    QCOMPARE(pixel(Label1Pixels.left(), Label1Pixels.bottom()), game::PalePink);
}

void tst_Rules::verifyRunLook(int stage, bool goalMayHide)
{
    QCOMPARE(form().Running, std::int16_t(1));
    QCOMPARE(int(form().Stage), stage);
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(form().Line1(k).visible() == (k <= stage),
                 qPrintable(QStringLiteral("segment %1 at stage %2").arg(k).arg(stage)));
        if (k == game::GoalIndex && stage == game::GoalIndex && goalMayHide)
            continue;
        QVERIFY2(form().Shape1(k).visible() == (k == stage),
                 qPrintable(QStringLiteral("target %1 at stage %2").arg(k).arg(stage)));
    }
    QCOMPARE(form().Label1->backColour(), game::PaleYellow);
    QCOMPARE(form().Label1->fontSize(), 12.0);
    QVERIFY(!form().Label1->enabled());
    QVERIFY(!form().Label5->visible());
}

void tst_Rules::idleIgnoresEverything()
{
    // Every colour the rules act on lies under the pointer while no run is
    // on: target 0 in red, a green patch, and the field; the goal is shown
    // too, though the enabled start label takes the moves over it.
    int moves = 0;
    auto rules = window()->mouseMove;
    window()->mouseMove = [&](std::int16_t b, std::int16_t s, double x, double y) {
        ++moves;
        rules(b, s, x, y);
    };
    showPatch(game::GoalGreen);
    window()->dispatch(u"test", [&] {
        form().Shape1(0).setVisible(true);
        form().Shape1(game::GoalIndex).setVisible(true);
    });
    const QPoint red = targetCentre(0), green(20, 20), goal = targetCentre(game::GoalIndex);
    QCOMPARE(pixel(red.x(), red.y()), game::TargetRed);
    QCOMPARE(pixel(green.x(), green.y()), game::GoalGreen);
    QCOMPARE(pixel(goal.x(), goal.y()), game::GoalGreen);
    QCOMPARE(pixel(5, 5), game::FieldBlue);
    QCOMPARE(pixel(600, 500), game::FieldBlue);
    const QImage shown = toImage(window()->picture());

    for (QPoint p : { QPoint(5, 5), red, green, QPoint(600, 500), goal, red, green })
        move(p);
    tick();
    QCOMPARE(moves, 6); // all but the one over the goal reached the rules

    QCOMPARE(form().Running, std::int16_t(0));
    QCOMPARE(form().Stage, std::int16_t(0));
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(!form().Line1(k).visible(), qPrintable(QStringLiteral("segment %1 shown").arg(k)));
        QVERIFY2(form().Shape1(k).visible() == (k == 0 || k == game::GoalIndex),
                 qPrintable(QStringLiteral("target %1 changed").arg(k)));
    }
    QVERIFY2(toImage(window()->picture()) == shown, "the picture changed");

    // Taken away again, the window is idle as it was.
    window()->dispatch(u"test", [&] {
        form().Shape1(0).setVisible(false);
        form().Shape1(game::GoalIndex).setVisible(false);
    });
    verifyIdleLook();
}

void tst_Rules::startOfRun()
{
    clickStart();
    verifyRunLook(0);
    QCOMPARE(qstring(form().Label1->caption()), qstring(game::text::Instruction));
    // The pointer is over the now pale yellow, disabled start label, then
    // walks along segment 0: nothing happens.
    move(Label1Pixels.center());
    move(QPoint(Label1Pixels.left() + 2, 232));
    move(QPoint(340, 225));
    verifyRunLook(0);
    // A second click on the disabled label does nothing.
    clickStart();
    verifyRunLook(0);
    // Onto the field: the run ends at once.
    move(QPoint(340, 150));
    verifyIdleLook();
}

void tst_Rules::fullRunAndSecondRun()
{
    clickStart();
    QPoint at = Label1Pixels.center();
    for (int k = 0; k <= game::GoalIndex; ++k) {
        QCOMPARE(int(form().Stage), k);
        QCOMPARE(form().Running, std::int16_t(1));
        if (k == game::GoalIndex)
            answerNextMessage();
        at = m_game->walkToTarget(at);
    }
    QCOMPARE(m_message.shown, 1);
    QCOMPARE(m_message.text, QStringLiteral("Молодец, Вы прошли испытание\n\n               Позовите преподавателя"));
    QVERIFY2(m_message.title.remove(QChar(0x200B)).isEmpty(), "the title bar stays empty");
    QCOMPARE(m_message.icon, QMessageBox::NoIcon);
    QCOMPARE(m_message.buttons, 1);
    QVERIFY2(m_message.okIsDefault, "OK is the default button");
    verifyIdleLook();

    // The second run starts clean from segment 0 and target 0.
    clickStart();
    verifyRunLook(0);
    QCOMPARE(pixel(targetCentre(0).x(), targetCentre(0).y()), game::TargetRed);
    const QPoint goal = targetCentre(game::GoalIndex);
    QCOMPARE_NE(pixel(goal.x(), goal.y()), game::GoalGreen);
}

void tst_Rules::readings_data()
{
    QTest::addColumn<quint32>("colour"); // none: a value that is no colour
    QTest::addColumn<QString>("outcome");
    QTest::newRow("green") << 0x00FF00u << u"win"_s;
    QTest::newRow("red") << 0x0000FFu << u"advance"_s;
    QTest::newRow("blue") << 0xFF0000u << u"reset"_s;
    QTest::newRow("pale yellow") << 0xC0FFFFu << u"nothing"_s;
    QTest::newRow("pale pink") << 0xFFC0FFu << u"nothing"_s;
    QTest::newRow("green + 1 red") << 0x00FF01u << u"nothing"_s;
    QTest::newRow("green - 1 green") << 0x00FE00u << u"nothing"_s;
    QTest::newRow("red - 1 red") << 0x0000FEu << u"nothing"_s;
    QTest::newRow("red + 1 blue") << 0x0100FFu << u"nothing"_s;
    QTest::newRow("blue - 1 blue") << 0xFE0000u << u"nothing"_s;
    QTest::newRow("blue + 1 green") << 0xFF0100u << u"nothing"_s;
    QTest::newRow("caption letter") << 0u << u"nothing"_s;
    QTest::newRow("no colour") << 0xFFFFFFFFu << u"nothing"_s;
}

void tst_Rules::readings()
{
    QFETCH(quint32, colour);
    QFETCH(QString, outcome);
    QCOMPARE(m_game->reachStage(3), 3);

    QPoint where(20, 20); // on the patch
    const bool letter = qstrcmp(QTest::currentDataTag(), "caption letter") == 0;
    if (letter) {
        where = QPoint(-1, -1);
        for (int y = Label1Pixels.top(); y <= Label1Pixels.bottom() && where.x() < 0; ++y)
            for (int x = Label1Pixels.left(); x <= Label1Pixels.right(); ++x)
                if (pixel(x, y) != game::PaleYellow) {
                    where = QPoint(x, y);
                    break;
                }
        QVERIFY2(where.x() >= 0, "the caption's letters are drawn");
    } else if (colour == 0xFFFFFFFFu) {
        where = QPoint(Width + 3, -2);
    } else {
        showPatch(Colour(colour));
    }
    if (!letter) // the "no colour" row reads Colour::none() outside the window
        QCOMPARE(pixel(where.x(), where.y()).packed(), colour);

    answerNextMessage();
    move(where);
    QTest::qWait(0);
    if (outcome == u"win"_s) {
        QCOMPARE(m_message.shown, 1);
        QCOMPARE(form().Running, std::int16_t(0));
        return;
    }
    QCOMPARE(m_message.shown, 0);
    m_game->guard.expectNoMessageBox();
    if (outcome == u"advance"_s)
        verifyRunLook(4);
    else if (outcome == u"reset"_s)
        verifyIdleLook();
    else
        verifyRunLook(3);
}

void tst_Rules::blueResetsAtEveryStage_data()
{
    QTest::addColumn<int>("stage");
    for (int k = 0; k < game::CourseLength; ++k)
        QTest::addRow("stage %d", k) << k;
}

void tst_Rules::blueResetsAtEveryStage()
{
    QFETCH(int, stage);
    QCOMPARE(m_game->reachStage(stage), stage);
    verifyRunLook(stage);
    answerNextMessage();
    move(QPoint(5, 300));
    QTest::qWait(0);
    QCOMPARE(m_message.shown, 0);
    m_game->guard.expectNoMessageBox();
    verifyIdleLook();
}

void tst_Rules::advanceKeepsHiddenTargetRedForTheSameEvent()
{
    // Target 7 has pixels beyond every segment shown at stage 8: after the
    // advance they read red for the rest of that move, then the field.
    QCOMPARE(m_game->reachStage(7), 7);
    QPoint edge(-1, -1);
    for (int y = 0; y < Height && edge.x() < 0; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!inTarget(7, x, y))
                continue;
            bool covered = false;
            for (int k = 0; k <= 8; ++k)
                covered |= segmentCover(k, x, y) != Cover::No;
            if (!covered) {
                edge = QPoint(x, y);
                break;
            }
        }
    QVERIFY2(edge.x() >= 0, "target 7 reaches beyond its segments");
    move(edge);
    verifyRunLook(8); // advanced, and the third read did not find blue
    QCOMPARE(pixel(edge.x(), edge.y()), game::FieldBlue);
    move(edge); // the next move there finds the field
    verifyIdleLook();
}

void tst_Rules::captionAtEarlyStages()
{
    clickStart();
    for (int k = 0; k < 5; ++k) {
        tick();
        tick();
        tick();
        QCOMPARE(qstring(form().Label1->caption()), qstring(game::text::Instruction));
        move(targetCentre(k));
    }
    QCOMPARE(int(form().Stage), 5);
}

void tst_Rules::captionBlinksAtStageFive()
{
    QCOMPARE(m_game->reachStage(5), 5);
    const QString instruction = qstring(game::text::Instruction);
    QCOMPARE(qstring(form().Label1->caption()), instruction);
    for (int i = 0; i < 4; ++i) {
        tick();
        QCOMPARE(qstring(form().Label1->caption()), i % 2 == 0 ? QString() : instruction);
    }
    tick();
    QCOMPARE(qstring(form().Label1->caption()), QString());
    // Moves at stage 5 leave it alone.
    move(Label1Pixels.center());
    move(targetCentre(4) + QPoint(-30, 0));
    QCOMPARE(qstring(form().Label1->caption()), QString());
    verifyRunLook(5);
}

void tst_Rules::hintRuleFromStageSix()
{
    QCOMPARE(m_game->reachStage(5), 5);
    tick(); // caption empty
    QCOMPARE(qstring(form().Label1->caption()), QString());
    move(targetCentre(5)); // 5 -> 6: the hint ran at stage 5
    QCOMPARE(int(form().Stage), 6);
    QCOMPARE(qstring(form().Label1->caption()), QString());
    tick(); // stage 6: ticks change nothing
    QCOMPARE(qstring(form().Label1->caption()), QString());
    move(Label1Pixels.center()); // the next move sets it
    QCOMPARE(qstring(form().Label1->caption()), qstring(game::text::Instruction));
    // The hint rule sets the text on every move through stage 19.
    for (int k = 6; k < game::GoalIndex; ++k) {
        window()->dispatch(u"test", [&] { form().Label1->setCaption(game::text::Empty); });
        move(Label1Pixels.center());
        QVERIFY2(form().Label1->caption() == game::text::Instruction,
                 qPrintable(QStringLiteral("stage %1").arg(k)));
        move(targetCentre(k));
    }
    QCOMPARE(int(form().Stage), 20);
    // At stage 20 moves no longer set it.
    window()->dispatch(u"test", [&] { form().Label1->setCaption(game::text::Empty); });
    move(Label1Pixels.topLeft() + QPoint(2, 2));
    QCOMPARE(qstring(form().Label1->caption()), QString());
}

void tst_Rules::goalBlinksAndWinsOnlyWhileShown()
{
    QCOMPARE(m_game->reachStage(game::GoalIndex), game::GoalIndex);
    const QPoint goal = targetCentre(game::GoalIndex);
    QVERIFY(form().Shape1(20).visible());
    QCOMPARE(pixel(goal.x(), goal.y()), game::GoalGreen);
    tick();
    QVERIFY2(!form().Shape1(20).visible(), "the first tick at stage 20 hides the goal");
    QCOMPARE(qstring(form().Label1->caption()), QString());
    QCOMPARE(pixel(goal.x(), goal.y()), game::PaleYellow);

    // Onto the hidden goal: the start label's pale yellow, nothing happens.
    // (No turn of the event loop here: the real timer must not show the
    // goal before the next tick() does.)
    answerNextMessage();
    move(goal);
    QCOMPARE(m_message.shown, 0);
    m_game->guard.expectNoMessageBox();
    verifyRunLook(20, true);

    tick(); // the goal shows again under the resting pointer
    QVERIFY(form().Shape1(20).visible());
    QCOMPARE(m_message.shown, 0);
    window()->dispatch(u"test", [&] { form().Label1->setCaption(u"x"); });
    tick();
    QCOMPARE(qstring(form().Label1->caption()), QString()); // every tick empties it
    tick();
    answerNextMessage();
    move(goal); // the next move wins
    QCOMPARE(m_message.shown, 1);
    verifyIdleLook();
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
        modal = QApplication::activeModalWidget() == &box;
        QVERIFY(modal);
        const bool visible = form().Shape1(20).visible();
        // The real 500 ms timer ticks while the box is open. The bound only
        // keeps a stalled timer from hanging the test.
        QTRY_VERIFY_WITH_TIMEOUT(form().Shape1(20).visible() != visible, 30000);
        ++toggles;
        stateHeld = form().Running == 1 && form().Stage == 20;
        drawn[0] = pixel(goal.x(), goal.y());
        drawn[1] = form().Shape1(20).visible() ? game::GoalGreen : game::PaleYellow;
        QCOMPARE(qstring(form().Label1->caption()), QString());
        QTest::mouseMove(m_game->widget()->windowHandle(), QPoint(5, 5));
        moveBlocked = form().Running == 1; // blue was not read
        box.button(QMessageBox::Ok)->click();
    });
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
    m_game->move(QPoint(5, 5), b, m);
    verifyIdleLook();
}

void tst_Rules::redAtGoalStageChangesNothing()
{
    QCOMPARE(m_game->reachStage(game::GoalIndex), game::GoalIndex);
    showPatch(game::TargetRed);
    QCOMPARE(pixel(20, 20), game::TargetRed);
    move(QPoint(20, 20));
    verifyRunLook(20);
}

void tst_Rules::storm()
{
    // Moves anywhere in and just outside the window, moves along the shown
    // course and onto the current target, ticks, clicks on the start label,
    // win messages closed at once; the state stays sound after each event.
    QRandomGenerator rng(20261212);
    int wins = 0, deepest = 0;
    for (int event = 0; event < 100000; ++event) {
        const int kind = int(rng.bounded(100));
        const int stage = form().Stage;
        QPoint p;
        if (kind < 40) {
            p = targetCentre(stage) + QPoint(int(rng.bounded(7)) - 3, int(rng.bounded(7)) - 3);
        } else if (kind < 80) {
            const auto &e = entry(int(rng.bounded(stage + 1)));
            const double t = rng.generateDouble();
            p = QPoint(int(px(e.end1.x) + t * (px(e.end2.x) - px(e.end1.x))) + int(rng.bounded(13)) - 6,
                       int(px(e.end1.y) + t * (px(e.end2.y) - px(e.end1.y))) + int(rng.bounded(13)) - 6);
        } else if (kind < 88) {
            p = QPoint(int(rng.bounded(Width + 10)) - 5, int(rng.bounded(Height + 10)) - 5);
        } else if (kind < 98) {
            tick();
        } else {
            clickStart();
        }
        if (kind < 88) {
            const bool green = pixel(p.x(), p.y()) == game::GoalGreen;
            if (green)
                answerNextMessage();
            move(p);
            if (green && m_message.shown > wins) {
                wins = m_message.shown;
                QVERIFY2(form().Running == 0, "a win ends the run");
            }
            // An expected box that did not show is not carried to the next event.
            m_game->guard.expectNoMessageBox();
        }
        deepest = std::max(deepest, int(form().Stage));

        const int running = form().Running, now = form().Stage;
        QVERIFY2(running == 0 || running == 1, qPrintable(QStringLiteral("event %1: Running %2").arg(event).arg(running)));
        QVERIFY2(now >= 0 && now <= 20, qPrintable(QStringLiteral("event %1: Stage %2").arg(event).arg(now)));
        if (running) {
            for (std::int16_t k = 0; k < game::CourseLength; ++k) {
                QVERIFY2(form().Line1(k).visible() == (k <= now),
                         qPrintable(QStringLiteral("event %1: segment %2 at stage %3").arg(event).arg(k).arg(now)));
                if (k == 20 && now == 20)
                    continue;
                QVERIFY2(form().Shape1(k).visible() == (k == now),
                         qPrintable(QStringLiteral("event %1: target %2 at stage %3").arg(event).arg(k).arg(now)));
            }
        } else {
            QVERIFY2(now == 0, "idle at stage 0");
            for (std::int16_t k = 0; k < game::CourseLength; ++k)
                QVERIFY2(!form().Line1(k).visible() && !form().Shape1(k).visible(),
                         qPrintable(QStringLiteral("event %1: course shown while idle").arg(event)));
            QVERIFY2(form().Label1->enabled() && form().Label5->visible()
                             && form().Label1->caption() == game::text::Start
                             && form().Label1->backColour() == game::PalePink
                             && form().Label1->fontSize() == 18.0,
                     qPrintable(QStringLiteral("event %1: not the idle look").arg(event)));
        }
    }
    qInfo("storm: %d wins, deepest stage %d", wins, deepest);
    QVERIFY2(deepest == 20 && wins > 0, "the storm reached the goal");
}

QTEST_MAIN(tst_Rules)
#include "tst_rules.moc"
