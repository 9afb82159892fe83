// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point on Linux: starts the game window on the Qt platform.
#include "commandline.h"
#include "gamewindows.h"
#include "identity.h"
#include "platformchoice.h"
#include "game/form1design.h"
#include "platform/qt/displayprobe.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/program.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    app::preferX11OnWayland();
    if (const std::optional<int> status = app::handleCommandLine(
                argc, argv, { app::identity::Name, app::identity::Version }))
        return *status;
    QApplication app(argc, argv);
    // Qt has its own connection to the display now.
    qt::endDisplayProbe();
    QCoreApplication::setApplicationName(qt::toQString(app::identity::Name));
    QCoreApplication::setApplicationVersion(qt::toQString(app::identity::Version));
    // Ties the windows to the desktop entry and its icon (Wayland's app id).
    QGuiApplication::setDesktopFileName(qt::toQString(app::identity::DesktopName));

    qt::QtPlatform platform;
    // The program's icon is the game window's.
    QApplication::setWindowIcon(platform.icon(game::WindowDesign.icon));
    tk::Program program(platform, app::identity::Name);
    app::GameWindows windows(program);
    return windows.run();
}
