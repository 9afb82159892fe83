// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window's handlers for the help window.
#include "helplink.h"

#include "game/form1.h"

namespace help {

HelpLink::HelpLink(tk::Program &program, game::Form1 &form1)
    : about(program)
{
    form1.onHelpLabelClick = [this] { Label5_Click(); };
    form1.onUnload = [this](std::int16_t &cancel) { Form_Unload(cancel); };
}

void HelpLink::Label5_Click()
{
    about().show();
}

void HelpLink::Form_Unload(std::int16_t &)
{
    // Whether the help window is open, closed or was never opened: unloading
    // it here lets the program end with the game window.
    about().unload();
}

} // namespace help
