// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the colour of one pixel of an X window, read from the window
// itself (not from the screen), as #rrggbb: what a window shows where the
// screen is not readable, as under Xwayland.
// Usage: xpixel WINDOW-ID X Y
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: xpixel WINDOW-ID X Y\n", stderr);
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const auto x = std::int16_t(std::atoi(argv[2]));
    const auto y = std::int16_t(std::atoi(argv[3]));
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, nullptr),
                                                                   &xcb_disconnect);
    if (xcb_connection_has_error(c.get())) {
        std::fputs("xpixel: cannot open the display\n", stderr);
        return 1;
    }
    const auto cookie = xcb_get_image(c.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(c.get(), cookie, nullptr), &std::free);
    if (!image || image->depth < 24 || xcb_get_image_data_length(image.get()) < 4) {
        std::fputs("xpixel: cannot read the window\n", stderr);
        return 1;
    }
    // A 24- or 32-bit TrueColor pixel in the server's byte order, which
    // is this machine's: 0x00rrggbb.
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    std::printf("#%06x\n", unsigned(pixel & 0xffffffu));
    return 0;
}
