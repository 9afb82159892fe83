// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks an X window to close, as its close box does (WM_DELETE_WINDOW).
// Usage: xclose WINDOW-ID
#include "display.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: xclose WINDOW-ID\n", stderr);
        return 2;
    }
    return display::closeWindow(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
