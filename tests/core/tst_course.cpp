// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The course as a run shows it: every stage reached through the window's
// events, its picture pixel by pixel against the course table, the targets
// it hides, the way to the next target, and the same at 120 dpi.
#include "gametest.h"

#include "designgeometry.h"

#include "game/course.h"
#include "game/form1design.h"
#include "toolkit/error.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <string>

using tk::Colour;
using tk::Point;
using namespace testing;
using testing::design::Cover;
using testing::design::inTarget;
using testing::design::segmentCover;

namespace {

std::string where(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Checks that the form holds exactly game::CourseLength segments and targets, each hidden and
// named after its index, and that indexes just past either end (-1, CourseLength) and far out
// (32767) raise tk::Error instead of reaching a control.
TEST_F(GameTest, CourseControls)
{
    EXPECT_EQ(form().line1Count(), game::CourseLength);
    EXPECT_EQ(form().shape1Count(), game::CourseLength);
    for (int k = 0; k < game::CourseLength; ++k) {
        EXPECT_FALSE(form().line1(k).visible()) << "segment " << k << " hidden at creation";
        EXPECT_FALSE(form().shape1(k).visible()) << "target " << k << " hidden at creation";
        EXPECT_EQ(utf8(form().line1(k).name()), "Line1(" + std::to_string(k) + ")");
    }
    for (int bad : { game::CourseLength, -1, 32767 }) {
        EXPECT_THROW(form().line1(bad), tk::Error);
        EXPECT_THROW(form().shape1(bad), tk::Error);
    }
}

// The window's own mouseMove handler is kept in rules and called from the counting wrapper, so the
// game behaves as before while each move that reaches the window is counted.
TEST_F(GameTest, MovesOverDisabledStartLabelReachWindow)
{
    int moves = 0;
    auto rules = form().window()->mouseMove;
    form().window()->mouseMove = [&](std::int16_t b, std::int16_t s, double x, double y) {
        ++moves;
        rules(b, s, x, y);
    };
    const tk::Rect label = design::label1Pixels();
    game.move(label.centre());
    EXPECT_EQ(moves, 0) << "idle: the enabled start label takes the move";
    game.clickStart();
    game.move(label.centre());
    EXPECT_EQ(moves, 1) << "during a run the disabled label passes it on";
}

class Stages : public GameTest, public WithParamInterface<int>
{
};

// Every client pixel is sorted in a fixed order: the current target first, then the segments shown
// so far, then the start label, and the field everywhere else.
TEST_P(Stages, Picture)
{
    const int stage = GetParam();
    ASSERT_EQ(game.reachStage(stage), stage);
    const tk::Rect label = design::label1Pixels();
    const tk::Size size = design::clientPixels();
    // Only the goal stage shows a green target; every earlier stage shows a red one.
    const Colour targetColour = stage == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    int targetPixels = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Colour c = pixel(x, y);
            if (inTarget(stage, x, y)) {
                ++targetPixels;
                ASSERT_EQ(c, targetColour) << where(x, y) << " is not the target";
                continue;
            }
            bool edge = false, segment = false;
            // Segments 0 to stage are all shown, so a pixel counts as segment if any of them
            // covers it.
            for (int k = 0; k <= stage; ++k) {
                const Cover cover = segmentCover(k, x, y);
                segment |= cover == Cover::Yes;
                edge |= cover == Cover::Edge;
            }
            // A pixel that lies only on the edge of a segment is not checked, since it is neither
            // fully segment nor field.
            if (edge && !segment)
                continue;
            if (segment) {
                ASSERT_EQ(c, game::PaleYellow) << where(x, y) << " is not the segment";
            } else if (label.contains({ x, y })) {
                // The label's background and caption letters mix colours, so the test only
                // requires that none of the three colours the rules act on shows there.
                ASSERT_TRUE(c != game::FieldBlue && c != game::TargetRed && c != game::GoalGreen)
                        << where(x, y) << " in the start label";
            } else {
                ASSERT_EQ(c, game::FieldBlue) << where(x, y) << " is not the field";
            }
        }
    }
    // The count shows that each target pixel was checked, and that the goal's area differs from a
    // red target's.
    EXPECT_EQ(targetPixels, stage == game::GoalIndex ? 256 : 69);
}

TEST_P(Stages, NextTargetIsReachable)
{
    // A search through the read-back picture: from where the player stands,
    // through anything but the field, to the current target.
    const int stage = GetParam();
    ASSERT_EQ(game.reachStage(stage), stage);
    // At stage 0 the player stands on the start label; later, on the centre of the target just
    // reached, which advanced the run.
    const Point start = stage == 0 ? design::label1Pixels().centre() : game.targetCentre(stage - 1);
    // A start on the field would end the run before any search, so the start must lie on something
    // else.
    ASSERT_NE(pixel(start.x, start.y), game::FieldBlue);
    EXPECT_FALSE(game.wayTo(start, game.targetColour()).empty()) << "no way to target " << stage;
}

TEST_P(Stages, HiddenTargetUncovers)
{
    // Target k is hidden when stage k + 1 begins: what lies beneath shows,
    // the segments where they cover it and the field where none does.
    const int target = GetParam();
    // No stage follows the goal, so the goal is never hidden by an advance.
    if (target == game::GoalIndex)
        GTEST_SKIP() << "the goal is the last target";
    ASSERT_EQ(game.reachStage(target + 1), target + 1);
    const tk::Size size = design::clientPixels();
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Only pixels of this target that the next target does not also cover are checked,
            // since the next target is drawn over them.
            if (!inTarget(target, x, y) || inTarget(target + 1, x, y))
                continue;
            bool edge = false, segment = false;
            for (int k = 0; k <= target + 1; ++k) {
                const Cover cover = segmentCover(k, x, y);
                segment |= cover == Cover::Yes;
                edge |= cover == Cover::Edge;
            }
            if (segment) {
                ASSERT_EQ(pixel(x, y), game::PaleYellow) << where(x, y) << " is not the segment";
            } else if (!edge) {
                ASSERT_EQ(pixel(x, y), game::FieldBlue) << where(x, y) << " is not the field";
            }
        }
    }
}

// Range(0, CourseLength) runs stages 0 to CourseLength - 1, once each.
INSTANTIATE_TEST_SUITE_P(Course, Stages, Range(0, game::CourseLength));

TEST(Course, ScalesWithResolution)
{
    // At 120 dpi, 12 twips a pixel: positions scale, segments keep 20 px.
    GameDriver game(tk::Units(12));
    // Any platform call the driver does not expect becomes a test failure instead of passing
    // silently.
    game.platform.unexpected = [](const std::string &what) { ADD_FAILURE() << what; };
    game.form1.show();
    EXPECT_TRUE(game.clientSize() == (tk::Size { 810, 670 }));
    EXPECT_TRUE(game.form1.label1().bounds() == (tk::Rect { 471, 233, 188, 70 }));
    EXPECT_TRUE(game.form1.label5().bounds() == (tk::Rect { 698, 11, 101, 29 }));
    EXPECT_EQ(game.form1.label1().font().pixelSize, 30);

    game.clickStart();
    for (int k = 0; k <= game::GoalIndex; ++k) {
        ASSERT_EQ(game.form1.stage(), k);
        const Point c = game.targetCentre(k);
        const Colour colour = k == game::GoalIndex ? game::GoalGreen : game::TargetRed;
        EXPECT_EQ(game.pixel(c), colour) << "target " << k;
        EXPECT_EQ(game.form1.shape1(k).bounds().width, k == game::GoalIndex ? 23 : 11)
                << "targets are 135 twips across, the goal 270";
        // A move onto each red centre advances the run; the goal is not touched, so no win message
        // opens.
        if (k < game::GoalIndex)
            game.move(c);
    }
    EXPECT_TRUE(game.form1.shape1(game::GoalIndex).bounds() == (tk::Rect { 556, 258, 23, 23 }));

    // Segment 9 runs level at y = 7665 twips: 21 rows of pixel centres lie
    // within 10 pixels of it, at any resolution.
    const int x = 400, y = design::px(7665, 12);
    int rows = 0;
    // The 31 rows from y - 15 to y + 15 cover the segment's full width and some field on both
    // sides, so only the pale yellow rows are counted.
    for (int dy = -15; dy <= 15; ++dy)
        rows += game.pixel({ x, y + dy }) == game::PaleYellow;
    EXPECT_EQ(rows, 21);
}

} // namespace
