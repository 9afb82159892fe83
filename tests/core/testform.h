// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A small window of the tests' own, on any platform: 200 x 100 pixels
// at 96 dpi, scale unit points. From the bottom up: an opaque label, a line
// across it, a circle on the line, a second label. It needs no test
// framework: the core's tests and the Qt platform's tests both use it.
#pragma once

#include "toolkit/controlarray.h"
#include "toolkit/figure.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/window.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace testing {

inline constexpr tk::Colour Blue { 0xFF0000 };
inline constexpr tk::Colour Pink { 0xFFC0FF };
inline constexpr tk::Colour Yellow { 0xC0FFFF };
inline constexpr tk::Colour Red { 0x0000FF };
inline constexpr tk::Colour Green { 0x00FF00 };

inline constexpr tk::WindowDesign TestDesign {
    .caption = u"test",
    .back = Blue,
    .client = { 0, 0, 3000, 1500 },
    .twipsPerScaleUnit = tk::TwipsPerPoint,
};

struct Move
{
    std::int16_t button, shift;
    double x, y;
};

class TestForm : public tk::Form
{
public:
    explicit TestForm(tk::Program &program) : tk::Form(program, u"TestForm") { }

    tk::Label *Label1 = nullptr; // 20..79 x 20..59, pink, bottom of the list
    tk::Line *Line1 = nullptr;   // y = 40, x 10..190, 20 px wide, yellow
    tk::Shape *Shape1 = nullptr; // circle in 100..108 x 36..44, red
    tk::Label *Label2 = nullptr; // 150..189 x 70..89, top of the list, no font
    tk::Timer *Timer1 = nullptr;
    tk::ControlArray<tk::Shape> Shapes;

    std::vector<Move> moves;
    std::function<void()> onMove;
    int loads = 0;

    //! The colour read back at a pixel, through the scale unit.
    tk::Colour at(int px, int py) const { return point(px * 0.75, py * 0.75); }
    tk::WindowEvents &events() const { return *window(); }

protected:
    const tk::WindowDesign &design() const override { return TestDesign; }
    void createControls(tk::Window &w) override
    {
        ++loads;
        Label1 = &w.addLabel(u"Label1", { .rect = { 300, 300, 900, 600 }, .caption = u"", .back = Pink });
        Line1 = &w.addLine(u"Line1", { .from = { 150, 600 }, .to = { 2850, 600 }, .colour = Yellow,
                                       .widthPixels = 20 });
        Shape1 = &w.addShape(u"Shape1", { .rect = { 1500, 540, 135, 135 }, .fill = Red });
        Shapes.place(0, *Shape1);
        Label2 = &w.addLabel(u"Label2", { .rect = { 2250, 1050, 600, 300 }, .caption = u"", .back = Green });
        Timer1 = &w.addTimer(u"Timer1", 20);
        w.mouseMove = [this](std::int16_t b, std::int16_t s, double x, double y) {
            moves.push_back({ b, s, x, y });
            if (onMove)
                onMove();
        };
    }
    void controlsUnloaded() override
    {
        Label1 = Label2 = nullptr;
        Line1 = nullptr;
        Shape1 = nullptr;
        Timer1 = nullptr;
        Shapes = {};
    }
};

} // namespace testing
