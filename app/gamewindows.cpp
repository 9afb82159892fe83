// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window's handlers for the help window.
#include "gamewindows.h"

#include "toolkit/program.h"

namespace app {

GameWindows::GameWindows(tk::Program &program)
    : form1(program), about(program)
{
    form1.onHelpLabelClick = [this] { Label5_Click(); };
    form1.onUnload = [this](std::int16_t &cancel) { Form_Unload(cancel); };
}

int GameWindows::run()
{
    return form1.program().run(form1);
}

void GameWindows::Label5_Click()
{
    about().show();
}

void GameWindows::Form_Unload(std::int16_t &)
{
    // Whether the help window is open, closed or was never opened: unloading
    // it here lets the program end with the game window.
    about().unload();
}

} // namespace app
