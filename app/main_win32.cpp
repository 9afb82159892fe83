// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point on Windows: starts the game window on the Win32 platform.
#include "gamewindows.h"
#include "identity.h"
#include "resources.h"
#include "platform/win32/win32platform.h"
#include "toolkit/program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    win32::Win32Platform platform(instance, app::Win32Resources);
    tk::Program program(platform, platform.screenUnits(), app::identity::Name);
    app::GameWindows windows(program);
    return windows.run();
}
