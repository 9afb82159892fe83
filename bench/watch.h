// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up stopwatches' common part (zigun_startwatch for the Linux
// build, zigun_winewatch for the Windows build under Wine): start a program
// on the current X display, wait for its window's map and first frame, read
// its peak memory, end it and print one line:
//   MAP_MS FRAME_MS PEAK_KIB CPU_MS
// zigun_xlatency waits for its programs' windows with it too. Plain C++ and
// xcb, so that no toolkit's start-up is in the figures.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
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

namespace watch {

using Clock = std::chrono::steady_clock;

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct Size
{
    std::uint16_t width = 0, height = 0;
    bool operator==(const Size &) const = default;
};

//! What one stopwatch waits for, and how long.
struct Options
{
    const char *name = "";    // the program's name, before its messages
    std::chrono::milliseconds timeout {};
    std::chrono::microseconds pixelPoll {};
    std::chrono::milliseconds settle {}; // after the first frame, before the memory is read
    // Only a window of this size counts, and its centre is known at once;
    // without it the first top-level window counts, and its centre is
    // worked out from its size at each read.
    std::optional<Size> clientSize;
    // The colour the centre pixel shows once the first frame is there;
    // without it, any but the black root.
    std::optional<std::uint32_t> colour;
};

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

//! Whether \a pid has ended; reaps it if so.
inline bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

inline std::optional<Size> windowSize(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return std::nullopt;
    return Size { geometry->width, geometry->height };
}

//! The first top-level window mapped before \a deadline that \a wanted
//! accepts; none as soon as \a gone says that its program ended.
template <class Wanted, class Gone>
std::optional<xcb_window_t> waitForMap(xcb_connection_t *c, Clock::time_point deadline,
                                       Wanted wanted, Gone gone)
{
    pollfd fd { xcb_get_file_descriptor(c), POLLIN, 0 };
    while (Clock::now() < deadline) {
        while (auto *raw = xcb_poll_for_event(c)) {
            Reply<xcb_generic_event_t> event(raw);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(raw);
            if (!map->override_redirect && wanted(map->window))
                return map->window;
        }
        if (gone() || xcb_connection_has_error(c))
            return std::nullopt;
        poll(&fd, 1, 5);
    }
    return std::nullopt;
}

//! The pixel at the centre of \a window, of size \a size or, without it,
//! of the size the server gives, as 0xRRGGBB.
inline std::optional<std::uint32_t> centrePixel(xcb_connection_t *c, xcb_window_t window,
                                                std::optional<Size> size)
{
    if (!size)
        size = windowSize(c, window);
    if (!size)
        return std::nullopt;
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(size->width / 2),
                          std::int16_t(size->height / 2), 1, 1, ~0u),
            nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return std::nullopt;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, xcb_get_image_data(image.get()), sizeof pixel);
    return pixel & 0xffffffu;
}

//! Whether the centre of \a window shows its first frame before the
//! timeout, counted from \a t0.
inline bool waitForFrame(xcb_connection_t *c, xcb_window_t window, pid_t pid, Clock::time_point t0,
                         const Options &options)
{
    while (Clock::now() - t0 < options.timeout) {
        const auto pixel = centrePixel(c, window, options.clientSize);
        if (pixel && (options.colour ? *pixel == *options.colour : *pixel != 0))
            return true;
        if (exited(pid))
            return false;
        std::this_thread::sleep_for(options.pixelPoll);
    }
    return false;
}

//! The peak resident memory of \a pid in KiB (VmHWM), or -1.
inline long peakKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

//! Starts the program \a args[0] with the null-terminated \a args; -1 if
//! it could not.
inline pid_t spawn(const char *name, char *const args[])
{
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror((std::string(name) + ": fork").c_str());
        return -1;
    }
    if (pid == 0) {
        execv(args[0], args);
        std::perror((std::string(name) + ": exec").c_str());
        _exit(127);
    }
    return pid;
}

//! Ends \a pid with SIGTERM and reaps it: the processor time it used in
//! all (user and system), in ms.
inline double endAndReap(pid_t pid)
{
    kill(pid, SIGTERM);
    rusage usage {};
    wait4(pid, nullptr, 0, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/*!
    Starts the program \a args[0] with the null-terminated \a args, times
    it as \a options say and prints its line; the exit status for main():
    0, or 1 with the reason on stderr.
*/
inline int measure(const Options &options, char *const args[])
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: cannot open the X display\n", options.name);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server watches the root before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const auto t0 = Clock::now();
    const pid_t pid = spawn(options.name, args);
    if (pid < 0)
        return 1;

    auto wanted = [&](xcb_window_t window) {
        return !options.clientSize || windowSize(c, window) == options.clientSize;
    };
    int result = 1;
    double mapMs = 0, frameMs = 0;
    long peak = -1;
    if (const auto window = waitForMap(c, t0 + options.timeout, wanted, [pid] { return exited(pid); })) {
        mapMs = msSince(t0);
        if (waitForFrame(c, *window, pid, t0, options)) {
            frameMs = msSince(t0);
            std::this_thread::sleep_for(options.settle);
            peak = peakKib(pid);
            result = 0;
        } else {
            std::fprintf(stderr, "%s: %s\n", options.name,
                         options.colour ? "the window never showed the colour"
                                        : "the window was never painted");
        }
    } else {
        std::fprintf(stderr, "%s: %s\n", options.name,
                     options.clientSize ? "no window of the client area's size was mapped"
                                        : "no window was mapped");
    }
    const double cpuMs = endAndReap(pid);
    xcb_disconnect(c);
    if (result == 0)
        std::printf("%.2f %.2f %ld %.1f\n", mapMs, frameMs, peak, cpuMs);
    return result;
}

} // namespace watch
