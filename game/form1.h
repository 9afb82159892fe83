// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window Form1: its controls, its game state and its rules.
#pragma once

#include "toolkit/controlarray.h"
#include "toolkit/figure.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

#include <cstdint>
#include <functional>

namespace game {

class Form1 : public tk::Form
{
public:
    explicit Form1(tk::Program &program);

    // The game state.
    std::int16_t Running = 0;
    std::int16_t Stage = 0;
    std::int16_t ResetIndex = 0;

    // The controls, while the window is loaded.
    tk::Label *Label1 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::ControlArray<tk::Line> Line1;
    tk::ControlArray<tk::Shape> Shape1;
    tk::Timer *Timer1 = nullptr;

    //! Click event of the Help label, bound by the help window's side.
    std::function<void()> onHelpLabelClick;

    void Form_Load();
    void Label1_Click();
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, double X, double Y);
    void Timer1_Timer();
    void ResetGame();

protected:
    const tk::WindowDesign &design() const override;
    void createControls(tk::Window &window) override;
    void controlsUnloaded() override;
};

} // namespace game
