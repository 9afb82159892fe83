// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window's two handlers that serve the help window: the Click of
// the Help label opens it, the Unload of the game window closes it.
#pragma once

#include "about.h"

#include "toolkit/form.h"

#include <cstdint>

namespace game {
class Form1;
}

namespace tk {
class Program;
}

namespace help {

class HelpLink
{
public:
    HelpLink(tk::Program &program, game::Form1 &form1);

    //! The help window object, made on first use and kept to the end.
    tk::Instance<About> about;

    void Label5_Click();
    void Form_Unload(std::int16_t &Cancel);
};

} // namespace help
