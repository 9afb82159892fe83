// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window Form1: its controls from the design, and the rules of a
// run as its event handlers.
#include "form1.h"

#include "course.h"
#include "form1design.h"

namespace game {

namespace {

// For example, ("Line1", 3) gives "Line1(3)".
tk::String indexed(tk::StringView name, int index)
{
    return tk::String(name) + u"(" + tk::number(index) + u")";
}

} // namespace

Form1::Form1(tk::Program &program)
    : tk::Form(program, u"Form1")
{
    onLoad = [this] { Form_Load(); };
}

const tk::WindowDesign &Form1::design() const
{
    return WindowDesign;
}

void Form1::createControls(tk::Window &window)
{
    // Walks DrawingList from its end. Within each run it counts up from run.last to run.first, so
    // run.first is the larger index.
    for (auto it = DrawingList.rbegin(); it != DrawingList.rend(); ++it) {
        const auto &run = *it;
        for (int i = run.last; i <= run.first; ++i) {
            const auto k = std::int16_t(i);
            // Course is read for every kind, so each index in a run must lie in 0..CourseLength-1.
            const CourseEntry &entry = Course[std::size_t(i)];
            switch (run.kind) {
            case Kind::Label1:
                Label1 = &window.addLabel(u"Label1", Label1Design);
                Label1->click = [this] { Label1_Click(); };
                break;
            case Kind::Label5:
                Label5 = &window.addLabel(u"Label5", Label5Design);
                Label5->click = [this] {
                    if (onHelpLabelClick)
                        onHelpLabelClick();
                };
                break;
            case Kind::Line1:
                // Every segment starts hidden; Label1_Click and Form_MouseMove reveal them stage
                // by stage.
                Line1.place(k, window.addLine(indexed(u"Line1", i),
                                              { .from = entry.end1, .to = entry.end2,
                                                .colour = PaleYellow,
                                                .widthPixels = SegmentWidthPixels,
                                                .visible = false }));
                break;
            case Kind::Shape1:
                Shape1.place(k, window.addShape(indexed(u"Shape1", i),
                                                { .rect = entry.target,
                                                  .fill = i == GoalIndex ? GoalGreen : TargetRed,
                                                  .visible = false }));
                break;
            }
        }
    }
    Timer1 = &window.addTimer(u"Timer1", TimerInterval);
    Timer1->tick = [this] { Timer1_Timer(); };
    window.mouseMove = [this](std::int16_t button, std::int16_t shift, double x, double y) {
        Form_MouseMove(button, shift, x, y);
    };
}

void Form1::controlsUnloaded()
{
    // Clears every pointer and control array, so none still refers to an unloaded control.
    Label1 = Label5 = nullptr;
    Line1 = {};
    Shape1 = {};
    Timer1 = nullptr;
}

void Form1::Form_Load()
{
    Running = 0;
    Stage = 0;
}

void Form1::Label1_Click()
{
    Running = 1;
    Stage = 0;
    Label1->setBackColour(PaleYellow);
    Label1->setCaption(text::Instruction);
    Label1->setFontSize(RunFontPoints);
    Line1(Stage).setVisible(true);
    Shape1(Stage).setVisible(true);
    Label1->setEnabled(false);
    Label5->setVisible(false);
}

// Reads the colour under the pointer separately for each test. For example, on red at Stage 3,
// Stage becomes 4, Line1(4) and Shape1(4) appear, and Shape1(3) hides. Earlier segments stay
// visible, so the path grows.
void Form1::Form_MouseMove(std::int16_t, std::int16_t, double X, double Y)
{
    if (Running == 0)
        return;
    // The timer can leave the caption blank when stage 5 ends, so moves at stages 6 to 19 restore
    // it.
    if (Stage > 5 && Stage < GoalIndex)
        Label1->setCaption(text::Instruction);

    if (point(X, Y) == GoalGreen) {
        msgBox(text::WinMessage, text::Empty);
        ResetGame();
    }
    // No red is shown at the goal's stage; a red reading there would ask
    // for a 22nd segment and target, so it is left alone.
    if (point(X, Y) == TargetRed && Stage < GoalIndex) {
        // The Stage < GoalIndex test keeps the new stage at 20 or below.
        Stage = tk::add16(Stage, 1);
        Line1(Stage).setVisible(true);
        Shape1(Stage).setVisible(true);
        Shape1(tk::add16(Stage, -1)).setVisible(false);
    }
    if (point(X, Y) == FieldBlue)
        ResetGame();
}

// At stage 5 the caption blinks, swapping each tick. At the goal stage the caption is cleared and
// the green target blinks.
void Form1::Timer1_Timer()
{
    if (Running != 1)
        return;
    if (Stage == 5) {
        if (Label1->caption() == text::Empty)
            Label1->setCaption(text::Instruction);
        else
            Label1->setCaption(text::Empty);
    }
    if (Stage != GoalIndex)
        return;
    Label1->setCaption(text::Empty);
    Shape1(GoalIndex).setVisible(!Shape1(GoalIndex).visible());
}

void Form1::ResetGame()
{
    // Hides all 21 segments and targets, 0 through 20, then restores the label's start look.
    ResetIndex = 0;
    while (ResetIndex <= GoalIndex) {
        Line1(ResetIndex).setVisible(false);
        Shape1(ResetIndex).setVisible(false);
        ResetIndex = tk::add16(ResetIndex, 1);
    }
    Running = 0;
    Stage = 0;
    Label1->setBackColour(PalePink);
    Label1->setCaption(text::Start);
    Label1->setFontSize(StartFontPoints);
    Label1->setEnabled(true);
    Label5->setVisible(true);
}

} // namespace game
