// The rules of a run, played through the real window: start, advance,
// reset, blink, the win message, and a long random storm of events.
#include "course_geometry.h"
#include "events.h"
#include "paths.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "toolkit/program.h"
#include "toolkit/surface.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>

using game::Form1;
using tk::Colour;
using namespace testing;

namespace {

constexpr QRect Label1Pixels(377, 186, 150, 56);
constexpr int Width = 648;
constexpr int Height = 536;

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
    Colour pixel(int x, int y) const
    {
        return m_form->point(x * 0.75, y * 0.75);
    }
    tk::Surface *window() const { return m_form->window(); }
    void tick() { window()->dispatch(QStringLiteral("Timer1_Timer"), m_form->Timer1->tick); }
    void clickStart() { testing::click(window(), Label1Pixels.center()); }
    // Moves as a player would, never over blue, from \a from to the current
    // target; returns where the pointer ends.
    QPoint walkToTarget(QPoint from);
    void reachStage(int k);
    //! Closes the next message box as soon as it opens, noting what it showed.
    void answerNextMessage();
    //! Shows a patch of \a colour at the top left of the field, drawn by the
    //! window like any control; disabled, it passes moves to the window.
    void showPatch(Colour colour);
    void verifyIdleLook();
    void verifyRunLook(int stage, bool goalMayHide = false);

    std::unique_ptr<tk::Program> m_program;
    std::unique_ptr<Form1> m_form;
    QStringList m_errors;
    WinMessage m_message;
};

void tst_Rules::init()
{
    m_program = std::make_unique<tk::Program>(tk::Units(15));
    m_errors.clear();
    m_program->errorSink = [this](const QString &line) { m_errors << line; };
    m_form = std::make_unique<Form1>(*m_program);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_message = {};
}

void tst_Rules::cleanup()
{
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
    m_form.reset();
    m_program.reset();
}

QPoint tst_Rules::walkToTarget(QPoint from)
{
    const Colour goal = m_form->Stage == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    const auto way = findWay(
            QSize(Width, Height), from,
            [&](QPoint p) { return pixel(p.x(), p.y()) != game::FieldBlue; },
            [&](QPoint p) { return pixel(p.x(), p.y()) == goal; });
    for (QPoint p : way)
        testing::move(window(), p);
    return way.empty() ? from : way.back();
}

void tst_Rules::reachStage(int k)
{
    clickStart();
    for (int j = 0; j < k; ++j)
        testing::move(window(), targetCentre(j));
    QCOMPARE(int(m_form->Stage), k);
}

void tst_Rules::answerNextMessage()
{
    QTimer::singleShot(0, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++m_message.shown;
        m_message.text = box->text();
        m_message.title = box->windowTitle();
        m_message.icon = box->icon();
        m_message.buttons = int(box->buttons().size());
        m_message.okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok)
                || box->buttons().size() == 1;
        box->button(QMessageBox::Ok)->click();
    });
}

void tst_Rules::showPatch(Colour colour)
{
    window()->addLabel(QStringLiteral("Patch"), { .rect = { 225, 225, 150, 150 }, .caption = {},
                                                  .back = colour, .enabled = false });
    window()->render();
}

void tst_Rules::verifyIdleLook()
{
    QCOMPARE(m_form->Running, std::int16_t(0));
    QCOMPARE(m_form->Stage, std::int16_t(0));
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(!m_form->Line1(k).visible(), qPrintable(QStringLiteral("segment %1 shown").arg(k)));
        QVERIFY2(!m_form->Shape1(k).visible(), qPrintable(QStringLiteral("target %1 shown").arg(k)));
    }
    QCOMPARE(m_form->Label1->caption(), game::text::Start.toString());
    QCOMPARE(m_form->Label1->backColour(), game::PalePink);
    QCOMPARE(m_form->Label1->fontSize(), 18.0);
    QVERIFY(m_form->Label1->enabled());
    QVERIFY(m_form->Label5->visible());
    QCOMPARE(pixel(Label1Pixels.left(), Label1Pixels.bottom()), game::PalePink);
}

void tst_Rules::verifyRunLook(int stage, bool goalMayHide)
{
    QCOMPARE(m_form->Running, std::int16_t(1));
    QCOMPARE(int(m_form->Stage), stage);
    for (std::int16_t k = 0; k < game::CourseLength; ++k) {
        QVERIFY2(m_form->Line1(k).visible() == (k <= stage),
                 qPrintable(QStringLiteral("segment %1 at stage %2").arg(k).arg(stage)));
        if (k == game::GoalIndex && stage == game::GoalIndex && goalMayHide)
            continue;
        QVERIFY2(m_form->Shape1(k).visible() == (k == stage),
                 qPrintable(QStringLiteral("target %1 at stage %2").arg(k).arg(stage)));
    }
    QCOMPARE(m_form->Label1->backColour(), game::PaleYellow);
    QCOMPARE(m_form->Label1->fontSize(), 12.0);
    QVERIFY(!m_form->Label1->enabled());
    QVERIFY(!m_form->Label5->visible());
}

void tst_Rules::idleIgnoresEverything()
{
    for (QPoint p : { QPoint(5, 5), targetCentre(0), QPoint(600, 500) })
        testing::move(window(), p);
    tick();
    verifyIdleLook();
}

void tst_Rules::startOfRun()
{
    clickStart();
    verifyRunLook(0);
    QCOMPARE(m_form->Label1->caption(), game::text::Instruction.toString());
    // The pointer is over the now pale yellow, disabled start label, then
    // walks along segment 0: nothing happens.
    testing::move(window(), Label1Pixels.center());
    testing::move(window(), QPoint(Label1Pixels.left() + 2, 232));
    testing::move(window(), QPoint(340, 225));
    verifyRunLook(0);
    // A second click on the disabled label does nothing.
    clickStart();
    verifyRunLook(0);
    // Onto the field: the run ends at once.
    testing::move(window(), QPoint(340, 150));
    verifyIdleLook();
}

void tst_Rules::fullRunAndSecondRun()
{
    clickStart();
    QPoint at = Label1Pixels.center();
    for (int k = 0; k <= game::GoalIndex; ++k) {
        QCOMPARE(int(m_form->Stage), k);
        QCOMPARE(m_form->Running, std::int16_t(1));
        if (k == game::GoalIndex)
            answerNextMessage();
        at = walkToTarget(at);
    }
    QCOMPARE(m_message.shown, 1);
    QCOMPARE(m_message.text, QStringLiteral("Молодец, Вы прошли испытание\n\n               Позовите преподавателя"));
    QVERIFY2(m_message.title.remove(QChar(0x200B)).isEmpty(), "the title bar stays empty");
    QCOMPARE(m_message.icon, QMessageBox::NoIcon);
    QCOMPARE(m_message.buttons, 1);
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
    QTest::newRow("green") << 0x00FF00u << u"win"_qs;
    QTest::newRow("red") << 0x0000FFu << u"advance"_qs;
    QTest::newRow("blue") << 0xFF0000u << u"reset"_qs;
    QTest::newRow("pale yellow") << 0xC0FFFFu << u"nothing"_qs;
    QTest::newRow("pale pink") << 0xFFC0FFu << u"nothing"_qs;
    QTest::newRow("green + 1 red") << 0x00FF01u << u"nothing"_qs;
    QTest::newRow("green - 1 green") << 0x00FE00u << u"nothing"_qs;
    QTest::newRow("red - 1 red") << 0x0000FEu << u"nothing"_qs;
    QTest::newRow("red + 1 blue") << 0x0100FFu << u"nothing"_qs;
    QTest::newRow("blue - 1 blue") << 0xFE0000u << u"nothing"_qs;
    QTest::newRow("blue + 1 green") << 0xFF0100u << u"nothing"_qs;
    QTest::newRow("caption letter") << 0u << u"nothing"_qs;
    QTest::newRow("no colour") << 0xFFFFFFFFu << u"nothing"_qs;
}

void tst_Rules::readings()
{
    QFETCH(quint32, colour);
    QFETCH(QString, outcome);
    reachStage(3);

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
    testing::move(window(), where);
    QTest::qWait(0);
    if (outcome == u"win"_qs) {
        QCOMPARE(m_message.shown, 1);
        QCOMPARE(m_form->Running, std::int16_t(0));
    } else if (outcome == u"advance"_qs) {
        QCOMPARE(m_message.shown, 0);
        verifyRunLook(4);
    } else if (outcome == u"reset"_qs) {
        QCOMPARE(m_message.shown, 0);
        verifyIdleLook();
    } else {
        QCOMPARE(m_message.shown, 0);
        verifyRunLook(3);
    }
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
    reachStage(stage);
    verifyRunLook(stage);
    answerNextMessage();
    testing::move(window(), QPoint(5, 300));
    QTest::qWait(0);
    QCOMPARE(m_message.shown, 0);
    verifyIdleLook();
}

void tst_Rules::advanceKeepsHiddenTargetRedForTheSameEvent()
{
    // Target 7 has pixels beyond every segment shown at stage 8: after the
    // advance they read red for the rest of that move, then the field.
    reachStage(7);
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
    testing::move(window(), edge);
    verifyRunLook(8); // advanced, and the third read did not find blue
    QCOMPARE(pixel(edge.x(), edge.y()), game::FieldBlue);
    testing::move(window(), edge); // the next move there finds the field
    verifyIdleLook();
}

void tst_Rules::captionAtEarlyStages()
{
    clickStart();
    for (int k = 0; k < 5; ++k) {
        tick();
        tick();
        tick();
        QCOMPARE(m_form->Label1->caption(), game::text::Instruction.toString());
        testing::move(window(), targetCentre(k));
    }
    QCOMPARE(int(m_form->Stage), 5);
}

void tst_Rules::captionBlinksAtStageFive()
{
    reachStage(5);
    const QString instruction = game::text::Instruction.toString();
    QCOMPARE(m_form->Label1->caption(), instruction);
    for (int i = 0; i < 4; ++i) {
        tick();
        QCOMPARE(m_form->Label1->caption(), i % 2 == 0 ? QString() : instruction);
    }
    tick();
    QCOMPARE(m_form->Label1->caption(), QString());
    // Moves at stage 5 leave it alone.
    testing::move(window(), Label1Pixels.center());
    testing::move(window(), targetCentre(4) + QPoint(-30, 0));
    QCOMPARE(m_form->Label1->caption(), QString());
    verifyRunLook(5);
}

void tst_Rules::hintRuleFromStageSix()
{
    reachStage(5);
    tick(); // caption empty
    QCOMPARE(m_form->Label1->caption(), QString());
    testing::move(window(), targetCentre(5)); // 5 -> 6: the hint ran at stage 5
    QCOMPARE(int(m_form->Stage), 6);
    QCOMPARE(m_form->Label1->caption(), QString());
    tick(); // stage 6: ticks change nothing
    QCOMPARE(m_form->Label1->caption(), QString());
    testing::move(window(), Label1Pixels.center()); // the next move sets it
    QCOMPARE(m_form->Label1->caption(), game::text::Instruction.toString());
    // The hint rule sets the text on every move through stage 19.
    for (int k = 6; k < game::GoalIndex; ++k) {
        window()->dispatch(QStringLiteral("test"), [&] { m_form->Label1->setCaption(QString()); });
        testing::move(window(), Label1Pixels.center());
        QVERIFY2(m_form->Label1->caption() == game::text::Instruction.toString(),
                 qPrintable(QStringLiteral("stage %1").arg(k)));
        testing::move(window(), targetCentre(k));
    }
    QCOMPARE(int(m_form->Stage), 20);
    // At stage 20 moves no longer set it.
    window()->dispatch(QStringLiteral("test"), [&] { m_form->Label1->setCaption(QString()); });
    testing::move(window(), Label1Pixels.topLeft() + QPoint(2, 2));
    QCOMPARE(m_form->Label1->caption(), QString());
}

void tst_Rules::goalBlinksAndWinsOnlyWhileShown()
{
    reachStage(game::GoalIndex);
    const QPoint goal = targetCentre(game::GoalIndex);
    QVERIFY(m_form->Shape1(20).visible());
    QCOMPARE(pixel(goal.x(), goal.y()), game::GoalGreen);
    tick();
    QVERIFY2(!m_form->Shape1(20).visible(), "the first tick at stage 20 hides the goal");
    QCOMPARE(m_form->Label1->caption(), QString());
    QCOMPARE(pixel(goal.x(), goal.y()), game::PaleYellow);

    // Onto the hidden goal: the start label's pale yellow, nothing happens.
    answerNextMessage();
    testing::move(window(), goal);
    QTest::qWait(0);
    QCOMPARE(m_message.shown, 0);
    verifyRunLook(20, true);

    tick(); // the goal shows again under the resting pointer
    QVERIFY(m_form->Shape1(20).visible());
    QCOMPARE(m_message.shown, 0);
    window()->dispatch(QStringLiteral("test"), [&] { m_form->Label1->setCaption(u"x"_qs); });
    tick();
    QCOMPARE(m_form->Label1->caption(), QString()); // every tick empties it
    tick();
    answerNextMessage();
    testing::move(window(), goal); // the next move wins
    QCOMPARE(m_message.shown, 1);
    verifyIdleLook();
}

void tst_Rules::ticksGoOnWhileWinMessageIsOpen()
{
    reachStage(game::GoalIndex);
    const QPoint goal = targetCentre(game::GoalIndex);
    int toggles = 0;
    bool stateHeld = true;
    Colour drawn[2];
    bool moveBlocked = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        bool visible = m_form->Shape1(20).visible();
        // The real 500 ms timer ticks while the box is open.
        QTRY_VERIFY_WITH_TIMEOUT(m_form->Shape1(20).visible() != visible, 2000);
        ++toggles;
        stateHeld = m_form->Running == 1 && m_form->Stage == 20;
        drawn[0] = pixel(goal.x(), goal.y());
        drawn[1] = m_form->Shape1(20).visible() ? game::GoalGreen : game::PaleYellow;
        QCOMPARE(m_form->Label1->caption(), QString());
        QTest::mouseMove(window()->windowHandle(), QPoint(5, 5));
        moveBlocked = m_form->Running == 1; // blue was not read
        box->button(QMessageBox::Ok)->click();
    });
    testing::move(window(), goal);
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
    testing::move(window(), QPoint(340, 225), b, m); // segment 0
    verifyRunLook(0);
    testing::move(window(), targetCentre(0), b, m);
    verifyRunLook(1);
    testing::move(window(), QPoint(5, 5), b, m);
    verifyIdleLook();
    testing::move(window(), QPoint(5, 5), b, m);
    verifyIdleLook();
}

void tst_Rules::redAtGoalStageChangesNothing()
{
    reachStage(game::GoalIndex);
    showPatch(game::TargetRed);
    QCOMPARE(pixel(20, 20), game::TargetRed);
    testing::move(window(), QPoint(20, 20));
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
        const int stage = m_form->Stage;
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
            testing::move(window(), p);
            if (green && m_message.shown > wins) {
                wins = m_message.shown;
                QVERIFY2(m_form->Running == 0, "a win ends the run");
            }
        }
        deepest = std::max(deepest, int(m_form->Stage));

        const int running = m_form->Running, now = m_form->Stage;
        QVERIFY2(running == 0 || running == 1, qPrintable(QStringLiteral("event %1: Running %2").arg(event).arg(running)));
        QVERIFY2(now >= 0 && now <= 20, qPrintable(QStringLiteral("event %1: Stage %2").arg(event).arg(now)));
        if (running) {
            for (std::int16_t k = 0; k < game::CourseLength; ++k) {
                QVERIFY2(m_form->Line1(k).visible() == (k <= now),
                         qPrintable(QStringLiteral("event %1: segment %2 at stage %3").arg(event).arg(k).arg(now)));
                if (k == 20 && now == 20)
                    continue;
                QVERIFY2(m_form->Shape1(k).visible() == (k == now),
                         qPrintable(QStringLiteral("event %1: target %2 at stage %3").arg(event).arg(k).arg(now)));
            }
        } else {
            QVERIFY2(now == 0, "idle at stage 0");
            for (std::int16_t k = 0; k < game::CourseLength; ++k)
                QVERIFY2(!m_form->Line1(k).visible() && !m_form->Shape1(k).visible(),
                         qPrintable(QStringLiteral("event %1: course shown while idle").arg(event)));
            QVERIFY2(m_form->Label1->enabled() && m_form->Label5->visible()
                             && m_form->Label1->caption() == game::text::Start
                             && m_form->Label1->backColour() == game::PalePink
                             && m_form->Label1->fontSize() == 18.0,
                     qPrintable(QStringLiteral("event %1: not the idle look").arg(event)));
        }
    }
    qInfo("storm: %d wins, deepest stage %d", wins, deepest);
    QVERIFY2(deepest == 20 && wins > 0, "the storm reached the goal");
}

QTEST_MAIN(tst_Rules)
#include "tst_rules.moc"
