// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page is compared with: the Linux build's idle picture of the
// game window (the same core on the Qt platform, offscreen) and, for each
// stage of a run, what each pixel of the course shows, worked out from the
// course table (course_look.h).
//
//   webreference OUT
// writes OUT: the idle picture, 648 x 536 pixels 0xFFRRGGBB little-endian,
// rows top first; then for each stage 0 to 20 one byte a pixel: 0 open
// (a segment's edge, the start label, the goal), 1 blue, 2 pale yellow, 3 red.
#include "course_look.h"

#include "app/gamewindows.h"
#include "game/course.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

#include <QApplication>

#include <cstdio>
#include <fstream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: webreference OUT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qt::QtPlatform platform;
    tk::Program program(platform);
    app::GameWindows windows(program);
    game::Form1 &form1 = windows.form1;
    form1.show();
    tk::Canvas &canvas = form1.window()->canvas();
    canvas.render();
    const tk::Picture &picture = canvas.picture();
    const tk::Size size = picture.size();

    std::ofstream out(argv[1], std::ios::binary);
    for (int y = 0; y < size.height; ++y)
        out.write(reinterpret_cast<const char *>(picture.row(y)), std::streamsize(size.width) * 4);
    using namespace display::look;
    for (int k = 0; k <= game::GoalIndex; ++k) {
        std::string stage(std::size_t(size.width) * std::size_t(size.height), '\0');
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const auto colour = testing::expectedAtStage(k, { x, y });
                stage[std::size_t(y * size.width + x)] = !colour ? 0
                        : *colour == Blue                    ? 1
                        : *colour == PaleYellow              ? 2
                                                             : 3;
            }
        }
        out.write(stage.data(), std::streamsize(stage.size()));
    }
    return out ? 0 : 1;
}
