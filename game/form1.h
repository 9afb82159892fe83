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

    //! Click event of the Help label, bound by the window's owner.
    std::function<void()> onHelpLabelClick;

    // The game state and the controls, for reading: only the window's own
    // events change them. The controls exist while the window is loaded.
    std::int16_t running() const { return Running; }
    std::int16_t stage() const { return Stage; }
    const tk::Label &label1() const { return *Label1; }
    const tk::Label &label5() const { return *Label5; }
    const tk::Line &line1(int index) const { return Line1(std::int16_t(index)); }
    const tk::Shape &shape1(int index) const { return Shape1(std::int16_t(index)); }
    int line1Count() const { return Line1.size(); }
    int shape1Count() const { return Shape1.size(); }
    //! Timer1, whose tick a test may deliver itself (Timer::fire) instead of waiting for it.
    tk::Timer *timer1() const { return Timer1; }

protected:
    const tk::WindowDesign &design() const override;
    void createControls(tk::Window &window) override;
    void controlsUnloaded() override;

private:
    void Form_Load();
    void Label1_Click();
    void Form_MouseMove(std::int16_t Button, std::int16_t Shift, double X, double Y);
    void Timer1_Timer();
    void ResetGame();

    // The game state.
    std::int16_t Running = 0;
    std::int16_t Stage = 0;
    std::int16_t ResetIndex = 0;

    tk::Label *Label1 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::ControlArray<tk::Line> Line1;
    tk::ControlArray<tk::Shape> Shape1;
    tk::Timer *Timer1 = nullptr;
};

} // namespace game
