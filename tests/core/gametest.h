// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window's tests in GoogleTest: the game on the tests' platform
// (gamedriver.h), failing the test at once on a handler's error or a message
// box nobody answers, and the two looks the rules leave the window in.
#pragma once

#include "gamedriver.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "toolkit/label.h"

#include <gtest/gtest.h>

#include <string>

namespace testing {

inline std::string utf8(tk::StringView text)
{
    return tk::toUtf8(text);
}

//! Whether \a form shows no run: everything as at the start.
inline AssertionResult isIdle(const game::Form1 &form)
{
    if (form.running() != 0 || form.stage() != 0)
        return AssertionFailure() << "Running " << form.running() << ", Stage " << form.stage();
    for (int k = 0; k < game::CourseLength; ++k) {
        if (form.line1(k).visible())
            return AssertionFailure() << "segment " << k << " shown";
        if (form.shape1(k).visible())
            return AssertionFailure() << "target " << k << " shown";
    }
    const tk::Label &start = form.label1();
    if (start.caption() != game::text::Start)
        return AssertionFailure() << "start caption '" << utf8(start.caption()) << "'";
    if (start.backColour() != game::PalePink || start.fontSize() != game::StartFontPoints)
        return AssertionFailure() << "start label not pale pink at 18 points";
    if (!start.enabled() || !form.label5().visible())
        return AssertionFailure() << "start label disabled or Help label hidden";
    return AssertionSuccess();
}

/*!
    Whether \a form shows a run at \a stage: segments 0 to stage, only target
    stage (the goal may be hidden by its blinking when \a goalMayHide), the
    start label pale yellow at 12 points and disabled, the Help label hidden.
*/
inline AssertionResult isRunning(const game::Form1 &form, int stage, bool goalMayHide = false)
{
    if (form.running() != 1 || form.stage() != stage)
        return AssertionFailure() << "Running " << form.running() << ", Stage " << form.stage()
                                  << ", expected a run at stage " << stage;
    for (int k = 0; k < game::CourseLength; ++k) {
        if (form.line1(k).visible() != (k <= stage))
            return AssertionFailure() << "segment " << k << " at stage " << stage;
        if (k == game::GoalIndex && stage == game::GoalIndex && goalMayHide)
            continue;
        if (form.shape1(k).visible() != (k == stage))
            return AssertionFailure() << "target " << k << " at stage " << stage;
    }
    const tk::Label &start = form.label1();
    if (start.backColour() != game::PaleYellow || start.fontSize() != game::RunFontPoints)
        return AssertionFailure() << "start label not pale yellow at 12 points";
    if (start.enabled() || form.label5().visible())
        return AssertionFailure() << "start label enabled or Help label shown during a run";
    return AssertionSuccess();
}

/*!
    The game window shown, idle, at 96 dpi on the tests' platform. A handler's
    error or a message box the test did not answer fails the test.
*/
class GameTest : public Test
{
protected:
    void SetUp() override
    {
        game.platform.unexpected = [](const std::string &what) { ADD_FAILURE() << what; };
        game.program.errorSink = [](const std::string &line) { ADD_FAILURE() << "handler error: " << line; };
        game.form1.show();
        ASSERT_TRUE(game.form1.isLoaded());
    }
    void TearDown() override
    {
        EXPECT_FALSE(bool(game.platform.answerMessageBox)) << "an expected message box never showed";
    }

    const game::Form1 &form() const { return game.form1; }
    tk::Colour pixel(int x, int y) const { return game.pixel({ x, y }); }
    //! The next message box is answered with OK.
    void answerNextMessage()
    {
        game.platform.answerMessageBox = [] { };
    }
    //! A patch of \a colour at the top left of the field, drawn by the window
    //! like any control; disabled, it passes moves to the window.
    void showPatch(tk::Colour colour, tk::Point at = { 15, 15 })
    {
        form().window()->addLabel(u"Patch", { .rect = { at.x * 15, at.y * 15, 150, 150 }, .caption = {},
                                              .back = colour, .enabled = false });
        form().window()->render();
    }

    GameDriver game;
};

} // namespace testing
