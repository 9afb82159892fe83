// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point in a browser: starts the game window on the web platform.
#include "gamewindows.h"
#include "identity.h"
#include "platform/web/webplatform.h"
#include "toolkit/program.h"

int main()
{
    web::WebPlatform platform;
    tk::Program program(platform, app::identity::Name);
    app::GameWindows windows(program);
    return windows.run();
}
