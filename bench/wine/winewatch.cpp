// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a Windows program under Wine on the current X display and prints
// one line:
//   MAP_MS FRAME_MS PEAK_KIB CPU_MS
// the time from its start until the X window of its client area (the first
// one mapped with the game window's client size) is mapped, until that
// window's centre pixel shows COLOUR (the field's blue), the program's peak
// resident memory (VmHWM of the Windows process, which wine64 becomes) read
// after SETTLE_MS more, just before it is ended with SIGTERM, and the
// processor time that process used in all (user and system).
// Usage: zigun_winewatch SETTLE_MS RRGGBB WINE64 PROGRAM.EXE
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Timeout = std::chrono::seconds(30);
constexpr auto PixelPoll = std::chrono::microseconds(500);
constexpr std::uint16_t ClientWidth = 648;
constexpr std::uint16_t ClientHeight = 536;

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

bool hasClientSize(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry && geometry->width == ClientWidth && geometry->height == ClientHeight;
}

// The first window of the client area's size mapped after the start; Wine
// maps no other window of that size.
std::optional<xcb_window_t> waitForMap(xcb_connection_t *c, pid_t pid, Clock::time_point t0)
{
    pollfd fd { xcb_get_file_descriptor(c), POLLIN, 0 };
    while (Clock::now() - t0 < Timeout) {
        while (auto *raw = xcb_poll_for_event(c)) {
            Reply<xcb_generic_event_t> event(raw);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(raw);
            if (!map->override_redirect && hasClientSize(c, map->window))
                return map->window;
        }
        if (exited(pid) || xcb_connection_has_error(c))
            return std::nullopt;
        poll(&fd, 1, 5);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> centrePixel(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(ClientWidth / 2),
                          std::int16_t(ClientHeight / 2), 1, 1, ~0u),
            nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return std::nullopt;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    return pixel & 0xffffffu;
}

bool waitForColour(xcb_connection_t *c, xcb_window_t window, std::uint32_t colour, pid_t pid,
                   Clock::time_point t0)
{
    while (Clock::now() - t0 < Timeout) {
        if (centrePixel(c, window) == colour)
            return true;
        if (exited(pid))
            return false;
        std::this_thread::sleep_for(PixelPoll);
    }
    return false;
}

long peakKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fputs("usage: zigun_winewatch SETTLE_MS RRGGBB WINE64 PROGRAM.EXE\n", stderr);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const auto colour = std::uint32_t(std::strtoul(argv[2], nullptr, 16));

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("zigun_winewatch: cannot open the X display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server watches the root before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("zigun_winewatch: fork");
        return 1;
    }
    if (pid == 0) {
        execl(argv[3], argv[3], argv[4], static_cast<char *>(nullptr));
        std::perror("zigun_winewatch: exec");
        _exit(127);
    }

    int result = 1;
    double mapMs = 0, frameMs = 0;
    long peak = -1;
    if (const auto window = waitForMap(c, pid, t0)) {
        mapMs = msSince(t0);
        if (waitForColour(c, *window, colour, pid, t0)) {
            frameMs = msSince(t0);
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            peak = peakKib(pid);
            result = 0;
        } else {
            std::fputs("zigun_winewatch: the window never showed the colour\n", stderr);
        }
    } else {
        std::fputs("zigun_winewatch: no window of the client area's size was mapped\n", stderr);
    }
    kill(pid, SIGTERM);
    rusage usage {};
    wait4(pid, nullptr, 0, &usage);
    xcb_disconnect(c);
    if (result == 0) {
        const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        std::printf("%.2f %.2f %ld %.1f\n", mapMs, frameMs, peak, cpuMs);
    }
    return result;
}
