// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window manager that places each window itself and never lets a program
// move it, as tiling window managers do: a new window goes to (X, Y); a
// program's request to move it is answered, as ICCCM asks, with a
// synthetic ConfigureNotify of where it stays, and only its size is
// granted. Prints "managing" once it manages the screen; after SECONDS it
// prints how many requests asked for a move, "moves N", and ends.
// With BUSY-MS it is a window manager with much to do instead: for BUSY-MS
// after it shows a window it leaves every request to move that window
// undone and unanswered; later requests it grants whole, as most window
// managers do.
// Usage: xrefusewm X Y SECONDS [BUSY-MS]
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Grants a ConfigureRequest: everything but the place, or all of it.
void grant(xcb_connection_t *c, const xcb_configure_request_event_t &e, bool place)
{
    std::uint32_t values[7];
    std::uint16_t mask = 0;
    int n = 0;
    if (place && (e.value_mask & XCB_CONFIG_WINDOW_X)) {
        mask |= XCB_CONFIG_WINDOW_X;
        values[n++] = std::uint32_t(e.x);
    }
    if (place && (e.value_mask & XCB_CONFIG_WINDOW_Y)) {
        mask |= XCB_CONFIG_WINDOW_Y;
        values[n++] = std::uint32_t(e.y);
    }
    if (e.value_mask & XCB_CONFIG_WINDOW_WIDTH) {
        mask |= XCB_CONFIG_WINDOW_WIDTH;
        values[n++] = e.width;
    }
    if (e.value_mask & XCB_CONFIG_WINDOW_HEIGHT) {
        mask |= XCB_CONFIG_WINDOW_HEIGHT;
        values[n++] = e.height;
    }
    if (e.value_mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) {
        mask |= XCB_CONFIG_WINDOW_BORDER_WIDTH;
        values[n++] = e.border_width;
    }
    if (e.value_mask & XCB_CONFIG_WINDOW_SIBLING) {
        mask |= XCB_CONFIG_WINDOW_SIBLING;
        values[n++] = e.sibling;
    }
    if (e.value_mask & XCB_CONFIG_WINDOW_STACK_MODE) {
        mask |= XCB_CONFIG_WINDOW_STACK_MODE;
        values[n++] = e.stack_mode;
    }
    if (mask)
        xcb_configure_window(c, e.window, mask, values);
}

// Tells the program where its window is, as a window manager does when it
// refuses a move.
void tellWhereItIs(xcb_connection_t *c, xcb_window_t window)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!g)
        return;
    char buffer[32] = {};
    auto *notify = reinterpret_cast<xcb_configure_notify_event_t *>(buffer);
    notify->response_type = XCB_CONFIGURE_NOTIFY;
    notify->event = window;
    notify->window = window;
    notify->above_sibling = XCB_NONE;
    notify->x = g->x;
    notify->y = g->y;
    notify->width = g->width;
    notify->height = g->height;
    notify->border_width = g->border_width;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, buffer);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4 && argc != 5) {
        std::fputs("usage: xrefusewm X Y SECONDS [BUSY-MS]\n", stderr);
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto placeX = std::uint32_t(std::atoi(argv[1]));
    const auto placeY = std::uint32_t(std::atoi(argv[2]));
    const auto end = Clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    const bool busy = argc == 5;
    const std::chrono::milliseconds busyFor(busy ? std::atoi(argv[4]) : 0);
    std::map<xcb_window_t, Clock::time_point> shown;

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("xrefusewm: no X server\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t *error =
                xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fputs("xrefusewm: another window manager runs\n", stderr);
        return 1;
    }
    std::puts("managing");
    std::fflush(stdout);

    long moves = 0;
    pollfd fd { xcb_get_file_descriptor(c), POLLIN, 0 };
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        poll(&fd, 1, int(left.count()));
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t *>(event)->window;
                const std::uint32_t place[] = { placeX, placeY };
                xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
                xcb_map_window(c, window);
                shown.emplace(window, Clock::now());
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                const auto &request = *reinterpret_cast<xcb_configure_request_event_t *>(event);
                const bool move = request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y);
                if (move)
                    ++moves;
                if (!busy) {
                    grant(c, request, false);
                    tellWhereItIs(c, request.window);
                    break;
                }
                // A window not shown yet is placed when it is shown.
                const auto it = shown.find(request.window);
                if (move && it != shown.end() && Clock::now() < it->second + busyFor)
                    break;
                grant(c, request, true);
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        xcb_flush(c);
        if (xcb_connection_has_error(c)) {
            std::fputs("xrefusewm: the X server went away\n", stderr);
            return 1;
        }
    }
    std::printf("moves %ld\n", moves);
    xcb_disconnect(c);
    return 0;
}
