// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point on Linux: starts the game window on the Qt platform.
#include "commandline.h"
#include "platformchoice.h"
#include "game/form1.h"
#include "help/helplink.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/program.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    app::preferX11OnWayland();
    if (const std::optional<int> status = app::handleCommandLine(argc, argv, { u"Зигун", u"4.01" }))
        return *status;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Зигун"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.01"));
    // Ties the windows to the desktop entry and its icon (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zigun"));

    qt::QtPlatform platform;
    QApplication::setWindowIcon(platform.icon(u"icons/mouse.xpm"));
    tk::Program program(platform);
    game::Form1 form1(program);
    help::HelpLink helpLink(program, form1);
    return program.run(form1);
}
