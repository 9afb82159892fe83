// The entry point: describes the program and starts its game window.
#include "commandline.h"
#include "game/form1.h"
#include "help/helplink.h"
#include "toolkit/program.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = app::handleCommandLine(argc, argv, { u"Зигун", u"4.01" }))
        return *status;
    QApplication app(argc, argv);
    tk::Program::describe({ .name = u"Зигун", .versionText = u"4.01",
                            .icon = u":/icons/mouse.xpm", .desktopId = u"org.example.zigun" });

    tk::Program program;
    game::Form1 form1(program);
    help::HelpLink helpLink(program, form1);
    return program.run(form1);
}
