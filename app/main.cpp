// The entry point on Linux: starts the game window on the Qt platform.
#include "game/form1.h"
#include "help/helplink.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // X11 and Wayland may have no screen at all.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("zigun: no display to show the game on (DISPLAY is not set)\n", stderr);
        return 1;
    }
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
