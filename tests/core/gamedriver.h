// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as the program makes it, on the tests' own platform: the two
// windows joined, played only through the window's events as a pupil plays
// it (clicks, pointer moves, ticks of its timer). No test framework.
#pragma once

#include "testplatform.h"

#include "designgeometry.h"
#include "pathsearch.h"

#include "app/gamewindows.h"
#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

#include <vector>

namespace testing {

class GameDriver
{
public:
    //! The help window's picture and text are stand-ins: a grey square, one line.
    explicit GameDriver(tk::Units units = design::Screen96) : program(platform, units)
    {
        platform.pictures[u"pictures/portrait.jpg"] = tk::Image { { 8, 8 }, std::vector<tk::Rgb32>(64, 0xff808080u) };
        platform.texts[u"texts/programs.txt"] = "Зигун";
    }

    TestPlatform platform;
    tk::Program program;
    app::GameWindows windows { program };
    game::Form1 &form1 = windows.form1;

    tk::Units units() const { return program.units(); }
    tk::WindowEvents &events() const { return *form1.window(); }
    tk::Size clientSize() const { return form1.window()->picture().size(); }

    //! The colour the game reads back at pixel \a p, through its scale unit.
    tk::Colour pixel(tk::Point p) const
    {
        return form1.point(units().toScale(p.x, tk::TwipsPerPoint), units().toScale(p.y, tk::TwipsPerPoint));
    }

    void move(tk::Point p, tk::PointerState state = {}) { events().pointerMoved(p, state); }
    void clickAt(tk::Point p) { click(events(), p); }
    void clickStart() { clickAt(design::label1Pixels(units()).centre()); }
    void clickHelp() { clickAt(design::label5Pixels(units()).centre()); }
    //! Lets one interval of Timer1 pass: it ticks once.
    void tick() { platform.advance(game::TimerInterval); }

    //! The centre of target (or goal) \a k on this screen.
    tk::Point targetCentre(int k) const { return design::targetCentre(k, units().twipsPerPixel()); }
    //! The colour of the target a run is now after: the goal's at its stage.
    tk::Colour targetColour() const
    {
        return form1.stage() == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    }

    //! Starts a run with a click on the start label and moves onto targets
    //! 0 to k - 1; returns the stage reached.
    int reachStage(int k)
    {
        clickStart();
        for (int j = 0; j < k; ++j)
            move(targetCentre(j));
        return form1.stage();
    }

    //! The way a careful player takes from \a from to the nearest pixel
    //! that reads \a goal: over anything but the field.
    std::vector<tk::Point> wayTo(tk::Point from, tk::Colour goal) const
    {
        return findWay(
                clientSize(), from, [&](tk::Point p) { return pixel(p) != game::FieldBlue; },
                [&](tk::Point p) { return pixel(p) == goal; });
    }
    //! Moves along that way to the current target; returns where the pointer ends.
    tk::Point walkToTarget(tk::Point from)
    {
        const std::vector<tk::Point> way = wayTo(from, targetColour());
        for (tk::Point p : way)
            move(p);
        return way.empty() ? from : way.back();
    }
};

} // namespace testing
