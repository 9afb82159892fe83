// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Waits for the program's game or help window to show on the X display and
// prints its id: the one visible window with that window's exact title, as
// the window manager reads it (_NET_WM_NAME), in any locale. Says so and
// fails when there is none, or more than one, after SECONDS.
// Usage: xfind game|help SECONDS
#include "display.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const bool game = argc == 3 && std::strcmp(argv[1], "game") == 0;
    const bool help = argc == 3 && std::strcmp(argv[1], "help") == 0;
    if (!game && !help) {
        std::fputs("usage: xfind game|help SECONDS\n", stderr);
        return 2;
    }
    const QString title = game ? layout::game::Title : layout::help::Title;
    const int seconds = std::atoi(argv[2]);
    const QStringList ids = display::findWindows(layout::exactly(title), seconds * 1000);
    if (ids.size() != 1) {
        std::fprintf(stderr, "xfind: %s window titled \"%s\" within %d s\n",
                     ids.isEmpty() ? "no" : "more than one", title.toUtf8().constData(), seconds);
        return 1;
    }
    std::printf("%s\n", qPrintable(ids.front()));
    return 0;
}
