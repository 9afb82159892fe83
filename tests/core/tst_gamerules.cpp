// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a run, played through the game window's own events on the
// tests' platform: start, advance, reset, the captions, the blinking goal,
// the win message, and a long random storm of events.
#include "gametest.h"

#include "designgeometry.h"

#include "game/course.h"
#include "game/form1design.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using tk::Colour;
using tk::Point;
using namespace testing;
using testing::design::Cover;
using testing::design::inTarget;
using testing::design::segmentCover;

namespace {

const tk::Rect Label1Pixels = design::label1Pixels();

Point offset(Point p, int dx, int dy)
{
    return { p.x + dx, p.y + dy };
}

TEST_F(GameTest, IdleIgnoresEverything)
{
    // Every colour the rules act on lies under the pointer while no run is
    // on: red and green patches, and the field.
    int moves = 0;
    auto rules = form().window()->mouseMove;
    form().window()->mouseMove = [&](std::int16_t b, std::int16_t s, double x, double y) {
        ++moves;
        rules(b, s, x, y);
    };
    showPatch(game::TargetRed, { 15, 15 });
    showPatch(game::GoalGreen, { 40, 15 });
    const Point red { 20, 20 }, green { 45, 20 };
    ASSERT_EQ(pixel(red.x, red.y), game::TargetRed);
    ASSERT_EQ(pixel(green.x, green.y), game::GoalGreen);
    ASSERT_EQ(pixel(5, 5), game::FieldBlue);
    const std::vector<tk::Rgb32> shown = game.platform.windows.front()->memory;

    for (Point p : { Point { 5, 5 }, red, green, Point { 600, 500 }, red, green })
        game.move(p);
    game.tick();
    game.tick();
    EXPECT_EQ(moves, 6) << "every move reached the rules";
    EXPECT_TRUE(isIdle(form()));
    EXPECT_TRUE(game.platform.windows.front()->memory == shown) << "the picture changed";
}

TEST_F(GameTest, StartOfRun)
{
    game.clickStart();
    EXPECT_TRUE(isRunning(form(), 0));
    EXPECT_EQ(utf8(form().label1().caption()), utf8(game::text::Instruction));
    // The pointer is over the now pale yellow, disabled start label, then
    // walks along segment 0: nothing happens.
    game.move(Label1Pixels.centre());
    game.move({ Label1Pixels.left + 2, 232 });
    game.move({ 340, 225 });
    EXPECT_TRUE(isRunning(form(), 0));
    // A second click on the disabled label does nothing.
    game.clickStart();
    EXPECT_TRUE(isRunning(form(), 0));
    // Onto the field: the run ends at once, without a message.
    game.move({ 340, 150 });
    EXPECT_TRUE(isIdle(form()));
    EXPECT_TRUE(game.platform.messages.empty());
}

TEST_F(GameTest, HelpLabelOpensHelpWindowOnlyWhileIdle)
{
    game.clickHelp();
    ASSERT_TRUE(game.windows.about.exists());
    EXPECT_TRUE(game.windows.about().isLoaded()) << "the Help label opens the help window";
    game.windows.about().unload();
    game.clickStart();
    game.clickHelp();
    EXPECT_FALSE(game.windows.about().isLoaded()) << "the hidden Help label takes no click during a run";
}

TEST_F(GameTest, FullRunAndSecondRun)
{
    game.clickStart();
    Point at = Label1Pixels.centre();
    for (int k = 0; k <= game::GoalIndex; ++k) {
        ASSERT_TRUE(isRunning(form(), k));
        if (k == game::GoalIndex)
            answerNextMessage();
        at = game.walkToTarget(at);
    }
    ASSERT_EQ(game.platform.messages.size(), 1u);
    EXPECT_EQ(utf8(game.platform.messages.front().first), utf8(game::text::WinMessage));
    EXPECT_EQ(utf8(game.platform.messages.front().second), "") << "the title bar stays empty";
    EXPECT_TRUE(isIdle(form()));

    // The second run starts clean from segment 0 and target 0.
    game.clickStart();
    EXPECT_TRUE(isRunning(form(), 0));
    const Point first = game.targetCentre(0), goal = game.targetCentre(game::GoalIndex);
    EXPECT_EQ(pixel(first.x, first.y), game::TargetRed);
    EXPECT_NE(pixel(goal.x, goal.y), game::GoalGreen);
}

// What the pointer reads at stage 3, and what the rules make of it.
enum class Outcome { Win, Advance, Reset, Nothing };
struct Reading
{
    const char *name;
    std::uint32_t colour; // NoColour: outside the window
    Outcome outcome;
};
constexpr std::uint32_t NoColour = 0xFFFFFFFFu;
constexpr std::uint32_t CaptionLetter = 0xFFFFFFFEu;

void PrintTo(const Reading &r, std::ostream *os)
{
    *os << r.name;
}

class Readings : public GameTest, public WithParamInterface<Reading>
{
};

TEST_P(Readings, OnlyTheExactColoursAct)
{
    const Reading &r = GetParam();
    ASSERT_EQ(game.reachStage(3), 3);
    Point where { 20, 20 }; // on the patch
    if (r.colour == CaptionLetter) {
        where = { -1, -1 };
        for (int y = Label1Pixels.top; y <= Label1Pixels.bottom() && where.x < 0; ++y)
            for (int x = Label1Pixels.left; x <= Label1Pixels.right(); ++x)
                if (pixel(x, y) != game::PaleYellow) {
                    where = { x, y };
                    break;
                }
        ASSERT_GE(where.x, 0) << "the caption's letters are drawn";
    } else if (r.colour == NoColour) {
        where = { design::clientPixels().width + 3, -2 };
        ASSERT_EQ(pixel(where.x, where.y), Colour::none());
    } else {
        showPatch(Colour(r.colour));
        ASSERT_EQ(pixel(where.x, where.y).packed(), r.colour);
    }

    if (r.outcome == Outcome::Win)
        answerNextMessage();
    game.move(where);
    EXPECT_EQ(game.platform.messages.size(), r.outcome == Outcome::Win ? 1u : 0u);
    switch (r.outcome) {
    case Outcome::Win:
    case Outcome::Reset:
        EXPECT_TRUE(isIdle(form()));
        break;
    case Outcome::Advance:
        EXPECT_TRUE(isRunning(form(), 4));
        break;
    case Outcome::Nothing:
        EXPECT_TRUE(isRunning(form(), 3));
        break;
    }
}

constexpr Reading ReadingRows[] = {
    { "green", 0x00FF00u, Outcome::Win },
    { "red", 0x0000FFu, Outcome::Advance },
    { "blue", 0xFF0000u, Outcome::Reset },
    { "pale_yellow", 0xC0FFFFu, Outcome::Nothing },
    { "pale_pink", 0xFFC0FFu, Outcome::Nothing },
    { "green_plus_1_red", 0x00FF01u, Outcome::Nothing },
    { "green_minus_1_green", 0x00FE00u, Outcome::Nothing },
    { "red_minus_1_red", 0x0000FEu, Outcome::Nothing },
    { "red_plus_1_blue", 0x0100FFu, Outcome::Nothing },
    { "blue_minus_1_blue", 0xFE0000u, Outcome::Nothing },
    { "blue_plus_1_green", 0xFF0100u, Outcome::Nothing },
    { "caption_letter", CaptionLetter, Outcome::Nothing },
    { "no_colour", NoColour, Outcome::Nothing },
};
INSTANTIATE_TEST_SUITE_P(Rules, Readings, ValuesIn(ReadingRows),
                         [](const TestParamInfo<Reading> &row) { return std::string(row.param.name); });

class EveryStage : public GameTest, public WithParamInterface<int>
{
};

TEST_P(EveryStage, BlueResets)
{
    const int stage = GetParam();
    ASSERT_EQ(game.reachStage(stage), stage);
    ASSERT_TRUE(isRunning(form(), stage));
    game.move({ 5, 300 });
    EXPECT_TRUE(game.platform.messages.empty());
    EXPECT_TRUE(isIdle(form()));
}

INSTANTIATE_TEST_SUITE_P(Rules, EveryStage, Range(0, game::CourseLength));

TEST_F(GameTest, AdvanceKeepsHiddenTargetRedForTheSameEvent)
{
    // Target 7 has pixels beyond every segment shown at stage 8: after the
    // advance they read red for the rest of that move, then the field.
    ASSERT_EQ(game.reachStage(7), 7);
    const tk::Size size = design::clientPixels();
    Point edge { -1, -1 };
    for (int y = 0; y < size.height && edge.x < 0; ++y)
        for (int x = 0; x < size.width; ++x) {
            if (!inTarget(7, x, y))
                continue;
            bool covered = false;
            for (int k = 0; k <= 8; ++k)
                covered |= segmentCover(k, x, y) != Cover::No;
            if (!covered) {
                edge = { x, y };
                break;
            }
        }
    ASSERT_GE(edge.x, 0) << "target 7 reaches beyond its segments";
    game.move(edge);
    EXPECT_TRUE(isRunning(form(), 8)) << "advanced, and the third read did not find blue";
    EXPECT_EQ(pixel(edge.x, edge.y), game::FieldBlue);
    game.move(edge); // the next move there finds the field
    EXPECT_TRUE(isIdle(form()));
}

/*
    The start label's caption: a run reaches \a stage, then the events happen
    in turn: t a tick of Timer1, m a move onto the start label (which only
    the hint rule heeds), a a move onto the current target.
*/
struct CaptionCase
{
    int stage;
    std::string events;
    tk::StringView caption;
};

void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << "stage " << c.stage << ", events '" << c.events << "'";
}

std::string captionCaseName(const TestParamInfo<CaptionCase> &info)
{
    const CaptionCase &c = info.param;
    return "stage" + std::to_string(c.stage) + "_" + (c.events.empty() ? std::string("none") : c.events);
}

std::vector<CaptionCase> captionCases()
{
    using game::text::Empty;
    using game::text::Instruction;
    std::vector<CaptionCase> cases;
    // Stages 0 to 4: the instruction stands, whatever ticks.
    for (int k = 0; k < 5; ++k) {
        cases.push_back({ k, "", Instruction });
        cases.push_back({ k, "ttt", Instruction });
        cases.push_back({ k, "tm", Instruction });
    }
    // Stage 5: each tick blinks it; moves leave it alone.
    cases.push_back({ 5, "", Instruction });
    cases.push_back({ 5, "t", Empty });
    cases.push_back({ 5, "tt", Instruction });
    cases.push_back({ 5, "ttt", Empty });
    cases.push_back({ 5, "tttt", Instruction });
    cases.push_back({ 5, "tm", Empty });
    cases.push_back({ 5, "ttm", Instruction });
    // The hint rule runs before the advance: at stage 5 it does not.
    cases.push_back({ 5, "ta", Empty });
    // At stage 6 ticks change nothing, and the next move sets the hint.
    cases.push_back({ 5, "tat", Empty });
    cases.push_back({ 5, "tam", Instruction });
    cases.push_back({ 5, "taa", Instruction });
    // Stages 6 to 19: the instruction stands through ticks and moves.
    for (int k = 6; k < game::GoalIndex; ++k) {
        cases.push_back({ k, "tt", Instruction });
        cases.push_back({ k, "m", Instruction });
    }
    // Stage 20: every tick empties it, and moves no longer set it.
    cases.push_back({ game::GoalIndex, "", Instruction });
    cases.push_back({ game::GoalIndex, "t", Empty });
    cases.push_back({ game::GoalIndex, "tt", Empty });
    cases.push_back({ game::GoalIndex, "tm", Empty });
    cases.push_back({ game::GoalIndex, "ttm", Empty });
    return cases;
}

class Captions : public GameTest, public WithParamInterface<CaptionCase>
{
};

TEST_P(Captions, ByStageAndEvent)
{
    const CaptionCase &c = GetParam();
    ASSERT_EQ(game.reachStage(c.stage), c.stage);
    int stage = c.stage;
    for (const char event : c.events) {
        switch (event) {
        case 't':
            game.tick();
            break;
        case 'm':
            game.move(offset(Label1Pixels.topLeft(), 2, 2));
            break;
        case 'a':
            game.move(game.targetCentre(stage++));
            break;
        }
    }
    ASSERT_TRUE(isRunning(form(), stage, true));
    EXPECT_EQ(utf8(form().label1().caption()), utf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Rules, Captions, ValuesIn(captionCases()), captionCaseName);

TEST_F(GameTest, GoalBlinksAndWinsOnlyWhileShown)
{
    ASSERT_EQ(game.reachStage(game::GoalIndex), game::GoalIndex);
    const Point goal = game.targetCentre(game::GoalIndex);
    EXPECT_TRUE(form().shape1(game::GoalIndex).visible());
    EXPECT_EQ(pixel(goal.x, goal.y), game::GoalGreen);
    game.tick();
    EXPECT_FALSE(form().shape1(game::GoalIndex).visible()) << "the first tick at stage 20 hides the goal";
    EXPECT_EQ(pixel(goal.x, goal.y), game::PaleYellow);

    // Onto the hidden goal: the start label's pale yellow, nothing happens.
    game.move(goal);
    EXPECT_TRUE(game.platform.messages.empty());
    EXPECT_TRUE(isRunning(form(), game::GoalIndex, true));

    game.tick(); // the goal shows again under the resting pointer
    EXPECT_TRUE(form().shape1(game::GoalIndex).visible());
    EXPECT_TRUE(game.platform.messages.empty()) << "a tick alone does not win";
    game.tick();
    game.tick();
    answerNextMessage();
    game.move(goal); // the next move wins
    EXPECT_EQ(game.platform.messages.size(), 1u);
    EXPECT_TRUE(isIdle(form()));
}

TEST_F(GameTest, TicksGoOnWhileWinMessageIsOpen)
{
    ASSERT_EQ(game.reachStage(game::GoalIndex), game::GoalIndex);
    const Point goal = game.targetCentre(game::GoalIndex);
    bool toggled = false, stateHeld = false;
    Colour drawn;
    game.platform.answerMessageBox = [&] {
        const bool visible = form().shape1(game::GoalIndex).visible();
        game.tick();
        toggled = form().shape1(game::GoalIndex).visible() != visible;
        stateHeld = form().running() == 1 && form().stage() == game::GoalIndex;
        drawn = pixel(goal.x, goal.y);
    };
    game.move(goal);
    EXPECT_TRUE(toggled) << "Timer1 ticks while the message is open";
    EXPECT_TRUE(stateHeld) << "Running 1 and Stage 20 while the message is open";
    EXPECT_TRUE(drawn == game::GoalGreen || drawn == game::PaleYellow) << "the goal is drawn as it blinks";
    EXPECT_TRUE(isIdle(form()));
}

struct Held
{
    const char *name;
    tk::PointerState state;
};

void PrintTo(const Held &h, std::ostream *os)
{
    *os << h.name;
}

class ButtonsAndShift : public GameTest, public WithParamInterface<Held>
{
};

TEST_P(ButtonsAndShift, MakeNoDifference)
{
    const tk::PointerState held = GetParam().state;
    game.clickStart();
    game.move({ 340, 225 }, held); // segment 0
    EXPECT_TRUE(isRunning(form(), 0));
    game.move(game.targetCentre(0), held);
    EXPECT_TRUE(isRunning(form(), 1));
    game.move({ 5, 5 }, held);
    EXPECT_TRUE(isIdle(form()));
    game.move({ 5, 5 }, held);
    EXPECT_TRUE(isIdle(form()));
}

constexpr Held HeldRows[] = {
    { "none", { 0, 0 } },
    { "left", { 1, 0 } },
    { "right_and_middle", { 6, 0 } },
    { "shift", { 0, 1 } },
    { "ctrl_alt_left", { 1, 6 } },
};
INSTANTIATE_TEST_SUITE_P(Rules, ButtonsAndShift, ValuesIn(HeldRows),
                         [](const TestParamInfo<Held> &row) { return std::string(row.param.name); });

TEST_F(GameTest, RedAtGoalStageChangesNothing)
{
    ASSERT_EQ(game.reachStage(game::GoalIndex), game::GoalIndex);
    showPatch(game::TargetRed);
    ASSERT_EQ(pixel(20, 20), game::TargetRed);
    game.move({ 20, 20 });
    EXPECT_TRUE(isRunning(form(), game::GoalIndex));
}

TEST_F(GameTest, Storm)
{
    // Moves anywhere in and just outside the window, moves along the shown
    // course and onto the current target, ticks, clicks on the start label,
    // win messages closed at once; the state stays sound after each event.
    std::mt19937 rng(20261212);
    auto bounded = [&](int n) { return int(rng() % unsigned(n)); };
    const tk::Size size = design::clientPixels();
    std::size_t wins = 0;
    int deepest = 0;
    for (int event = 0; event < 100000; ++event) {
        const int kind = bounded(100);
        const int stage = form().stage();
        Point p;
        if (kind < 40) {
            p = offset(game.targetCentre(stage), bounded(7) - 3, bounded(7) - 3);
        } else if (kind < 80) {
            const auto &e = design::entry(bounded(stage + 1));
            const double t = double(rng()) / double(std::mt19937::max());
            const int ax = design::px(e.end1.x), ay = design::px(e.end1.y);
            const int bx = design::px(e.end2.x), by = design::px(e.end2.y);
            p = { int(ax + t * (bx - ax)) + bounded(13) - 6, int(ay + t * (by - ay)) + bounded(13) - 6 };
        } else if (kind < 88) {
            p = { bounded(size.width + 10) - 5, bounded(size.height + 10) - 5 };
        } else if (kind < 98) {
            game.tick();
        } else {
            game.clickStart();
        }
        if (kind < 88) {
            const bool green = pixel(p.x, p.y) == game::GoalGreen;
            if (green)
                answerNextMessage();
            game.move(p);
            if (game.platform.messages.size() > wins) {
                wins = game.platform.messages.size();
                ASSERT_TRUE(green) << "event " << event << ": a win away from the green";
                ASSERT_EQ(form().running(), 0) << "event " << event << ": a win ends the run";
            }
            // An expected box that did not show is not carried to the next event.
            game.platform.answerMessageBox = nullptr;
        }
        deepest = std::max(deepest, int(form().stage()));
        if (form().running())
            ASSERT_TRUE(isRunning(form(), form().stage(), true)) << "event " << event;
        else
            ASSERT_TRUE(isIdle(form())) << "event " << event;
    }
    std::printf("storm: %zu wins, deepest stage %d\n", wins, deepest);
    EXPECT_EQ(deepest, game::GoalIndex) << "the storm reached the goal";
    EXPECT_GT(wins, 0u);
}

} // namespace
