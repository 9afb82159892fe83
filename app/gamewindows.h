// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's two windows and what joins them: the Click of the game
// window's Help label opens the help window, the Unload of the game window
// closes it. Every entry point starts the game through this one piece.
#pragma once

#include "game/form1.h"
#include "help/about.h"

#include "toolkit/form.h"

#include <cstdint>

namespace tk {
class Program;
}

namespace app {

class GameWindows
{
public:
    explicit GameWindows(tk::Program &program);
    GameWindows(const GameWindows &) = delete;
    GameWindows &operator=(const GameWindows &) = delete;

    //! Shows the game window and runs until the program ends; the exit status.
    int run();

    game::Form1 form1;
    //! The help window object, made on first use and kept to the end.
    tk::Instance<help::About> about;

private:
    void Label5_Click();
    void Form_Unload(std::int16_t &Cancel);
};

} // namespace app
