// The entry point: describes the program and starts its game window.
#include "game/form1.h"
#include "help/helplink.h"
#include "toolkit/program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Windows and macOS always have a screen; X11 and Wayland may not.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("zigun: no display to show the game on (DISPLAY is not set)\n", stderr);
        return 1;
    }
#endif
    QApplication app(argc, argv);
    tk::Program::describe({ .name = u"Зигун", .versionText = u"4.01",
                            .icon = u":/icons/mouse.xpm", .desktopId = u"org.example.zigun" });

    tk::Program program;
    game::Form1 form1(program);
    help::HelpLink helpLink(program, form1);
    return program.run(form1);
}
