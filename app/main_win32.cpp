// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point on Windows: starts the game window on the Win32 platform.
#include "game/form1.h"
#include "help/helplink.h"
#include "platform/win32/win32platform.h"
#include "toolkit/program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    win32::Win32Platform platform(instance);
    tk::Program program(platform);
    game::Form1 form1(program);
    help::HelpLink helpLink(program, form1);
    return program.run(form1);
}
