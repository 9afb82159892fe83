// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up time and memory: a Qt program that shows one empty
// window of the game window's client size, with a title. With --text the
// window also shows one line of text, the least a window with a caption
// pays for the font system.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.setFixedSize(648, 536);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto *label = new QLabel(QStringLiteral("Старт игры"), &window);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(24);
        font.setBold(true);
        font.setItalic(true);
        label->setFont(font);
        label->move(377, 186);
    }
    window.show();
    return QApplication::exec();
}
