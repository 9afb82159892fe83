// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point in a browser: starts the game window on the web platform.
#include "game/form1.h"
#include "help/helplink.h"
#include "platform/web/webplatform.h"
#include "toolkit/program.h"

int main()
{
    web::WebPlatform platform;
    tk::Program program(platform);
    game::Form1 form1(program);
    help::HelpLink helpLink(program, form1);
    return program.run(form1);
}
